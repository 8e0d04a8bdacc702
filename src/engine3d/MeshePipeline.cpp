#include "engine3d/MeshePipeline.h"

#include <cmath>
#include <vector>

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

inline std::uint32_t outcode(Vector3 c, float nearZ) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) [[unlikely]] {
        return kNotFinite | kAllPlanes;
    }
    const float z = std::fabs(c.z);
    std::uint32_t code = c.z - nearZ < 0.0f ? kOutsideNear : 0u;
    if (std::fabs(c.x) > z) {
        code |= std::signbit(c.x) ? kOutsideLeft : kOutsideRight;
    }
    if (std::fabs(c.y) > z) {
        code |= std::signbit(c.y) ? kOutsideBottom : kOutsideTop;
    }
    return code;
}

// stamp is lists.transformCounter, held by the caller's loop. Inlined into
// the face loop, where it runs for every corner.
[[gnu::always_inline]] inline ProjectedVertex* transform(FrameLists& lists, std::int32_t stamp,
                                                         const ViewTransform& view,
                                                         MesheVertex& vertex) {
    if (vertex.frameStamp == stamp) {
        return vertex.projected;
    }
    ProjectedVertex* p = lists.takeVertex();
    if (p == nullptr) [[unlikely]] {
        return nullptr;
    }
    vertex.projected = p;
    vertex.frameStamp = stamp;
    p->camera = vertex.position * view.objectMatrix + view.objectTranslation;
    p->u = vertex.u;
    p->v = vertex.v;
    p->secondU = vertex.secondU;
    p->secondV = vertex.secondV;
    p->outcode = outcode(p->camera, view.nearZ);
    if (p->outcode == 0) {
        // The engine's own projection inline; others through the pointer.
        if (view.project == &projectVertex) {
            projectVertex(*p);
        } else {
            view.project(*p);
        }
    }
    return p;
}

// The face's corner count, or 0 for a face the pipeline cannot use.
inline int cornerCount(const MesheFace& face) {
    const int n = face.vertexCount;
    return n >= 3 && n <= MesheFace::kMaxCorners && face.material != nullptr &&
                   face.vertices[0] != nullptr
               ? n
               : 0;
}

inline bool submitFaceTo(FrameLists& lists, std::int32_t stamp, ViewTransform& view,
                         const MesheFace& face) {
    const int n = cornerCount(face);
    if (n == 0) {
        return false;
    }
    Material* material = face.material;
    view.project = projectFor(material->id);
    Polygon* polygon = lists.nextPolygon();
    if (polygon == nullptr) [[unlikely]] {
        return false;
    }
    std::uint32_t andCode = 0xFF;
    std::uint32_t orCode = 0;
    // Slot n is the closing copy of corner 0.
    for (int i = n; i >= 1; --i) {
        MesheVertex* vertex = i == n ? face.vertices[0] : face.vertices[i];
        if (vertex == nullptr) [[unlikely]] {
            return false;
        }
        ProjectedVertex* p = transform(lists, stamp, view, *vertex);
        if (p == nullptr) [[unlikely]] {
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

// The culling's list of faces to submit, grown to the largest mesh.
std::vector<std::int32_t>& frontFaces() {
    static std::vector<std::int32_t> list;
    return list;
}

// Reverses the corner order in place and negates the normal.
void turnOver(MesheFace& face) {
    const int n = face.vertexCount;
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        std::swap(face.vertices[i], face.vertices[j]);
    }
    face.vertices[n] = face.vertices[0];
    face.normal = -face.normal;
}

}  // namespace

Vector3 beginObject(ViewTransform& view, const Meshe& mesh) {
    const Vector3 cameraInObject = (view.eye - mesh.worldPosition) * mesh.inverseMatrix;
    view.objectMatrix = mesh.worldMatrix * view.viewMatrix;
    view.objectTranslation = (mesh.worldPosition - view.eye) * view.viewMatrix;
    ++frameLists().transformCounter;
    return cameraInObject;
}

std::uint32_t outcodeOf(Vector3 camera, float nearZ) {
    return outcode(camera, nearZ);
}

ProjectedVertex* transformVertex(const ViewTransform& view, MesheVertex& vertex) {
    FrameLists& lists = frameLists();
    return transform(lists, lists.transformCounter, view, vertex);
}

bool submitFace(ViewTransform& view, const MesheFace& face) {
    FrameLists& lists = frameLists();
    return submitFaceTo(lists, lists.transformCounter, view, face);
}

void submitFaces(ViewTransform& view, Meshe& mesh, const std::uint8_t* visibility) {
    const Vector3 c = beginObject(view, mesh);
    FrameLists& lists = frameLists();
    const std::int32_t stamp = lists.transformCounter;
    std::vector<std::int32_t>& front = frontFaces();
    if (front.size() < static_cast<std::size_t>(mesh.faceCount)) {
        front.resize(static_cast<std::size_t>(mesh.faceCount));
    }
    // First the culling alone, without a branch on the side a face shows:
    // the indices of the faces to submit, in order. Turning a face over and
    // changing its colour touch only that face, so the submissions can follow
    // in a second loop.
    int frontCount = 0;
    for (int f = 0; f < mesh.faceCount; ++f) {
        MesheFace& face = mesh.faces[f];
        if (cornerCount(face) == 0) [[unlikely]] {
            continue;
        }
        if (visibility != nullptr) {
            if (visibility[f] == 0) {
                continue;
            }
            // Bit 0 of the colour: drawn without a depth test.
            face.color = (visibility[f] & 2) == 0 ? (face.color | 1u) : (face.color & ~1u);
        }
        // A sign bit set (-0.0 included) is a back face.
        const bool back = std::signbit(dot(face.vertices[0]->position - c, face.normal));
        const bool turn = back && face.material->doubleface;
        if (turn) [[unlikely]] {
            turnOver(face);
        }
        front[static_cast<std::size_t>(frontCount)] = f;
        frontCount += static_cast<int>(!back || turn);
    }
    for (int i = 0; i < frontCount; ++i) {
        submitFaceTo(lists, stamp, view, mesh.faces[front[static_cast<std::size_t>(i)]]);
    }
}

void submitVertices(ViewTransform& view, Meshe& mesh) {
    beginObject(view, mesh);
    view.project = projectFor(kMaterialFlatColor);
    FrameLists& lists = frameLists();
    const std::int32_t stamp = lists.transformCounter;
    for (int i = 0; i < mesh.vertexCount; ++i) {
        transform(lists, stamp, view, mesh.vertices[i]);
    }
}

bool submitEdge(ViewTransform& view, const MesheEdge& edge) {
    if (edge.vertices[0] == nullptr || edge.vertices[1] == nullptr) {
        return false;
    }
    FrameLists& lists = frameLists();
    const std::int32_t stamp = lists.transformCounter;
    ProjectedVertex* a = transform(lists, stamp, view, *edge.vertices[0]);
    ProjectedVertex* b = a != nullptr ? transform(lists, stamp, view, *edge.vertices[1]) : nullptr;
    if (b == nullptr || (a->outcode & b->outcode) != 0) {
        return false;
    }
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
