#include "engine3d/MeshePipeline.h"

#include <cmath>

#include "engine3d/Clipping.h"
#include "engine3d/FrameLists.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "engine3d/Projection.h"
#include "engine3d/ViewTransform.h"

namespace halvane {

namespace {

// Marks a point with a non-finite coordinate (a wild track or a degenerate
// camera): outside every plane, and a polygon or edge with such a corner is
// dropped, since no crossing with it can be computed.
constexpr std::uint32_t kNotFinite = 0x20;
constexpr std::uint32_t kAllPlanes =
    kOutsideTop | kOutsideBottom | kOutsideRight | kOutsideLeft | kOutsideNear;

constexpr std::uint32_t kEdgePlanes[] = {kOutsideNear, kOutsideLeft, kOutsideRight, kOutsideBottom,
                                         kOutsideTop};

}  // namespace

Vector3 beginObject(ViewTransform& view, const Meshe& mesh) {
    const Vector3 cameraInObject = (view.eye - mesh.worldPosition) * mesh.inverseMatrix;
    view.objectMatrix = mesh.worldMatrix * view.viewMatrix;
    view.objectTranslation = (mesh.worldPosition - view.eye) * view.viewMatrix;
    ++frameLists().transformCounter;
    return cameraInObject;
}

std::uint32_t outcodeOf(Vector3 c, float nearZ) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        return kNotFinite | kAllPlanes;
    }
    std::uint32_t code = 0;
    if (c.z - nearZ < 0.0f) {
        code |= kOutsideNear;
    }
    const float z = std::fabs(c.z);
    if (std::fabs(c.x) > z) {
        code |= std::signbit(c.x) ? kOutsideLeft : kOutsideRight;
    }
    if (std::fabs(c.y) > z) {
        code |= std::signbit(c.y) ? kOutsideBottom : kOutsideTop;
    }
    return code;
}

ProjectedVertex* transformVertex(const ViewTransform& view, MesheVertex& vertex) {
    FrameLists& lists = frameLists();
    if (vertex.frameStamp == lists.transformCounter) {
        return vertex.projected;
    }
    ProjectedVertex* p = lists.takeVertex();
    if (p == nullptr) {
        return nullptr;
    }
    vertex.projected = p;
    vertex.frameStamp = lists.transformCounter;
    p->camera = vertex.position * view.objectMatrix + view.objectTranslation;
    p->u = vertex.u;
    p->v = vertex.v;
    p->secondU = vertex.secondU;
    p->secondV = vertex.secondV;
    p->outcode = outcodeOf(p->camera, view.nearZ);
    if (p->outcode == 0) {
        view.project(*p);
    }
    return p;
}

bool submitFace(ViewTransform& view, const MesheFace& face) {
    const int n = face.vertexCount;
    Material* material = face.material;
    if (material == nullptr || n < 3 || n > MesheFace::kMaxCorners) {
        return false;
    }
    view.project = projectFor(material->id);
    FrameLists& lists = frameLists();
    Polygon* polygon = lists.nextPolygon();
    if (polygon == nullptr) {
        return false;
    }
    std::uint32_t andCode = 0xFF;
    std::uint32_t orCode = 0;
    // Slot n is the closing copy of corner 0.
    for (int i = n; i >= 1; --i) {
        MesheVertex* vertex = i == n ? face.vertices[0] : face.vertices[i];
        if (vertex == nullptr) {
            return false;
        }
        ProjectedVertex* p = transformVertex(view, *vertex);
        if (p == nullptr) {
            return false;
        }
        polygon->vertices[i] = p;
        andCode &= p->outcode;
        orCode |= p->outcode;
    }
    polygon->vertices[0] = polygon->vertices[n];
    if (andCode != 0 || (orCode & kNotFinite) != 0) {
        return false;
    }
    polygon->material = material;
    polygon->color = face.color;
    polygon->vertexCount = n;
    if (orCode != 0) {
        view.clipInterpolate = clipInterpolateFor(material->id);
        ProjectedVertex* clipped[kMaxClippedCorners + 1];
        const int count = clipPolygon(view, polygon->vertices, n, orCode, clipped);
        if (count < 3) {
            return false;
        }
        for (int i = 0; i <= count; ++i) {
            polygon->vertices[i] = clipped[i];
        }
        polygon->vertexCount = count;
    }
    lists.acceptPolygon();
    return true;
}

bool submitEdge(ViewTransform& view, const MesheEdge& edge) {
    if (edge.vertices[0] == nullptr || edge.vertices[1] == nullptr) {
        return false;
    }
    ProjectedVertex* a = transformVertex(view, *edge.vertices[0]);
    ProjectedVertex* b = a != nullptr ? transformVertex(view, *edge.vertices[1]) : nullptr;
    if (b == nullptr || (a->outcode & b->outcode) != 0) {
        return false;
    }
    FrameLists& lists = frameLists();
    if (lists.edgeCount >= FrameLists::kMaxEdges) {
        lists.takeEdge();  // counts the drop
        return false;
    }
    std::uint32_t orCode = a->outcode | b->outcode;
    if ((orCode & kNotFinite) != 0) {
        return false;
    }
    if (orCode != 0) {
        // A two-corner polygon: Sutherland-Hodgman keeps the crossing on the
        // edge from a to b in place of the end that lies outside.
        if ((orCode & kOutsideNear) != 0) {
            orCode = kAllPlanes;
        }
        for (const std::uint32_t plane : kEdgePlanes) {
            if ((orCode & plane) == 0) {
                continue;
            }
            const bool aInside = (a->outcode & plane) == 0;
            const bool bInside = (b->outcode & plane) == 0;
            if (!aInside && !bInside) {
                return false;
            }
            if (aInside != bInside) {
                ProjectedVertex* crossing = clipCrossing(view, *a, *b, plane);
                if (crossing == nullptr) {
                    return false;
                }
                (aInside ? b : a) = crossing;
            }
        }
    }
    ProjectedEdge* slot = lists.takeEdge();
    slot->vertices[0] = a;
    slot->vertices[1] = b;
    return true;
}

}  // namespace halvane
