/*
 * Cuts a polygon by the view planes in camera space, one plane per pass. clipPolygon walks the
 * closed corner ring and keeps the inside corners as shared pointers; where an edge changes side
 * it calls clipCrossing, which takes a new vertex from the frame's list. The outcode stored in
 * each new vertex decides its side in the later passes, so it must be set before the vertex joins
 * the ring.
 */
#include "engine3d/Clipping.h"

#include <cmath>

#include "engine3d/FrameLists.h"
#include "engine3d/MeshePipeline.h"
#include "engine3d/ProjectedVertex.h"
#include "engine3d/ViewTransform.h"

namespace halvane {

namespace {

// The planes in clipping order.
constexpr std::uint32_t kPlanes[] = {kOutsideNear, kOutsideLeft, kOutsideRight, kOutsideBottom,
                                     kOutsideTop};

bool finite(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

ProjectedVertex* clipCrossing(const ViewTransform& view, const ProjectedVertex& a,
                              const ProjectedVertex& b, std::uint32_t plane) {
    const Vector3 p = a.camera;
    const Vector3 d = b.camera - a.camera;
    float t = 0.0f;
    Vector3 c;
    switch (plane) {
        case kOutsideNear:
            t = (view.nearZ - p.z) / d.z;
            c = {p.x + t * d.x, p.y + t * d.y, view.nearZ};
            break;
        // Both y and z are set from c.z, so the point lies exactly on the plane. From (0, 0, 2) to
        // (0, 4, 2), t = (2 - 0) / (4 - 0) = 0.5, giving (0, 2, 2).
        case kOutsideTop:  // y = z
            t = (p.z - p.y) / (d.y - d.z);
            c.z = p.z + t * d.z;
            c = {p.x + t * d.x, c.z, c.z};
            break;
        case kOutsideBottom:  // y = -z
            t = -(p.y + p.z) / (d.y + d.z);
            c.z = p.z + t * d.z;
            c = {p.x + t * d.x, -c.z, c.z};
            break;
        case kOutsideRight:  // x = z
            t = (p.z - p.x) / (d.x - d.z);
            c.z = p.z + t * d.z;
            c = {c.z, p.y + t * d.y, c.z};
            break;
        default:  // x = -z
            t = -(p.x + p.z) / (d.x + d.z);
            c.z = p.z + t * d.z;
            c = {-c.z, p.y + t * d.y, c.z};
            break;
    }
    // A zero denominator or an overflow shows up here as infinity or NaN; testing before
    // takeVertex spends no record on it.
    if (!finite(c)) {
        return nullptr;
    }
    ProjectedVertex* v = frameLists().takeVertex();
    if (v == nullptr) {
        return nullptr;
    }
    v->camera = c;
    view.clipInterpolate(*v, a, b, t);
    v->outcode = outcodeOf(c, view.nearZ);
    // Projected even when rounding leaves it a hair outside a plane already
    // clipped against: it stays in the polygon and must have screen values.
    view.project(*v);
    return v;
}

int clipPolygon(const ViewTransform& view, ProjectedVertex* const* corners, int count,
                std::uint32_t orCode, ProjectedVertex** out) {
    if (count < 2 || count > kMaxClippedCorners) {
        return 0;
    }
    // Cutting at the near plane can create corners outside a side plane that no original corner's
    // bit announced. With nearZ 1, the edge (4, 0, 5) to (4, 0, -3) crosses at (4, 0, 1), beyond x
    // = z.
    if ((orCode & kOutsideNear) != 0) {
        orCode = kOutsideNear | kOutsideLeft | kOutsideRight | kOutsideBottom | kOutsideTop;
    }
    ProjectedVertex* buffers[2][kMaxClippedCorners + 1];
    for (int i = 0; i < count; ++i) {
        buffers[0][i] = corners[i];
    }
    // The closing copy lets the loop read src[i + 1] for the last edge without wrapping the index.
    buffers[0][count] = corners[0];
    int from = 0;
    for (const std::uint32_t plane : kPlanes) {
        if ((orCode & plane) == 0) {
            continue;
        }
        ProjectedVertex* const* src = buffers[from];
        ProjectedVertex** dst = buffers[from ^ 1];
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const ProjectedVertex* a = src[i];
            const ProjectedVertex* b = src[i + 1];
            const bool aInside = (a->outcode & plane) == 0;
            const bool bInside = (b->outcode & plane) == 0;
            if (aInside) {
                // A convex polygon gains at most one corner per plane, so a quad ends with at most
                // 4 + 5 = 9.
                if (n == kMaxClippedCorners) {
                    return 0;
                }
                dst[n++] = src[i];
            }
            if (aInside != bInside) {
                ProjectedVertex* v = clipCrossing(view, *a, *b, plane);
                // One failed crossing drops the whole polygon, and out stays unwritten.
                if (v == nullptr || n == kMaxClippedCorners) {
                    return 0;
                }
                dst[n++] = v;
            }
        }
        if (n < 2) {
            return 0;
        }
        dst[n] = dst[0];
        count = n;
        from ^= 1;
    }
    for (int i = 0; i <= count; ++i) {
        out[i] = buffers[from][i];
    }
    return count;
}

}  // namespace halvane
