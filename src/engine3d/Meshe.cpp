/*
 * Keeps a mesh's geometry and its place in the hierarchy ready for drawing. Once faces and
 * vertices are filled in, prepare derives the normals; for each frame, evaluate combines the local
 * transform with the parent's, and the submit methods read the result through beginObject. Faces
 * and vertices go on to the pipeline's free functions, while edges are looped over here.
 */
#include "engine3d/Meshe.h"

#include <cmath>
#include <vector>

#include "engine3d/FrameLists.h"
#include "engine3d/Material.h"
#include "engine3d/MeshePipeline.h"
#include "engine3d/Projection.h"
#include "engine3d/ViewTransform.h"

namespace halvane {

namespace {

// Row i is the image of local axis i, so s = (2, 1, 1) stretches the object along its own x before
// it is rotated.
Matrix3 scaledRows(const Matrix3& m, Vector3 s) {
    return Matrix3::fromRows(m.row(0) * s.x, m.row(1) * s.y, m.row(2) * s.z);
}

// The face's corners in slot order, or 0 for a face the pipeline cannot use.
int cornerCount(const MesheFace& face) {
    const int n = face.vertexCount;
    return n >= 3 && n <= MesheFace::kMaxCorners ? n : 0;
}

}  // namespace

Meshe::Meshe(int vertexCount, int faceCount, int edgeCount)
    : vertexCount(vertexCount > 0 ? vertexCount : 0),
      faceCount(faceCount > 0 ? faceCount : 0),
      edgeCount(edgeCount > 0 ? edgeCount : 0),
      edgeCapacity(edgeCount > 0 ? edgeCount : 0) {
    // The parameters hide the members, so this-> is needed to read the clamped count rather than a
    // possibly negative argument.
    if (this->faceCount > 0) {
        faces = std::make_unique<MesheFace[]>(this->faceCount);
    }
    if (this->vertexCount > 0) {
        vertices = std::make_unique<MesheVertex[]>(this->vertexCount);
    }
    if (edgeCapacity > 0) {
        edges = std::make_unique<MesheEdge[]>(edgeCapacity);
    }
}

Meshe::~Meshe() = default;

// Pushes onto the front of the child list: children linked in the order A, B, C are reached
// through nextSibling as C, B, A.
void Meshe::link(Meshe* newParent) {
    parent = newParent;
    if (newParent != nullptr) {
        nextSibling = newParent->firstChild;
        newParent->firstChild = this;
    } else {
        nextSibling = nullptr;
    }
}

void Meshe::evaluate(float time) {
    // A change to position, rotation or scale takes effect only once evaluate is called with a
    // different time.
    if (time == lastTime) {
        return;
    }
    // Set before the parent runs, so a loop in the hierarchy ends here.
    lastTime = time;
    worldMatrix = scaledRows(rotation, scale);
    worldPosition = position;
    inverseMatrix = scaledRows(rotation.transposed(), inverseScale);
    if (parent != nullptr) {
        parent->evaluate(time);
        worldMatrix = worldMatrix * parent->worldMatrix;
        worldPosition += parent->worldPosition;
        // The factors stand in the opposite order to worldMatrix, because undoing a product starts
        // with the transform applied last, the parent's.
        inverseMatrix = parent->inverseMatrix * inverseMatrix;
    }
}

void Meshe::computeFaceNormals() {
    for (int f = 0; f < faceCount; ++f) {
        MesheFace& face = faces[f];
        if (cornerCount(face) == 0 || face.vertices[0] == nullptr || face.vertices[1] == nullptr ||
            face.vertices[2] == nullptr) {
            continue;
        }
        const Vector3 p0 = face.vertices[0]->position;
        const Vector3 p1 = face.vertices[1]->position;
        const Vector3 p2 = face.vertices[2]->position;
        // Corner order decides the side: (0,0,0), (1,0,0), (0,1,0) gives +z, and the reverse order
        // -z. A fourth corner is ignored.
        face.normal = normalise(cross(p0 - p1, p0 - p2));
    }
}

void Meshe::computeVertexNormals() {
    if (vertexFaceNormals == nullptr) {
        return;
    }
    // One pointer runs through the lists of all vertices, so vertices must be visited in index
    // order and the terminator skipped even when a list is empty.
    const Vector3* const* entry = vertexFaceNormals.get();
    for (int i = 0; i < vertexCount; ++i) {
        Vector3 sum;
        for (; *entry != nullptr; ++entry) {
            sum += **entry;
        }
        ++entry;  // the list's terminator
        vertices[i].normal = normalise(sum);
    }
}

void Meshe::prepare() {
    computeFaceNormals();

    // Vertex-to-face lists: the slot of each face corner that names one of
    // this mesh's vertices, in face order, each vertex's list ended by null.
    std::vector<int> start(static_cast<std::size_t>(vertexCount) + 1, 0);
    // Gives -1 for a null corner or one outside this mesh's array; such corners enter no list.
    auto indexOf = [this](const MesheVertex* v) -> int {
        if (v < vertices.get() || v >= vertices.get() + vertexCount) {
            return -1;
        }
        return static_cast<int>(v - vertices.get());
    };
    for (int f = 0; f < faceCount; ++f) {
        const MesheFace& face = faces[f];
        for (int k = 0; k < cornerCount(face); ++k) {
            const int i = indexOf(face.vertices[k]);
            if (i >= 0) {
                ++start[static_cast<std::size_t>(i) + 1];
            }
        }
    }
    // Turns counts into start offsets, with one extra slot per vertex for its null. Vertices used
    // by 2, 0 and 1 corners give start = 0, 3, 4, 6, the last being the total size.
    for (int i = 0; i < vertexCount; ++i) {
        start[static_cast<std::size_t>(i) + 1] += start[static_cast<std::size_t>(i)] + 1;
    }
    vertexFaceNormalCount = start[static_cast<std::size_t>(vertexCount)];
    vertexFaceNormals = std::make_unique<const Vector3*[]>(
        static_cast<std::size_t>(vertexFaceNormalCount > 0 ? vertexFaceNormalCount : 1));
    std::vector<int> cursor(start.begin(), start.end() - 1);
    // Must select corners exactly as the counting pass did, or a list would run over its
    // terminator into the next one.
    for (int f = 0; f < faceCount; ++f) {
        const MesheFace& face = faces[f];
        for (int k = 0; k < cornerCount(face); ++k) {
            const int i = indexOf(face.vertices[k]);
            if (i >= 0) {
                // Stores the address, not the value, so normals recomputed later are seen without
                // rebuilding the lists; the faces array must stay in place.
                vertexFaceNormals[static_cast<std::size_t>(cursor[static_cast<std::size_t>(i)]++)] =
                    &face.normal;
            }
        }
    }
    // The terminators are the entries make_unique left null.

    computeVertexNormals();
}

void Meshe::submit(ViewTransform& view) {
    submitFaces(view, *this, nullptr);
}

void Meshe::submitSelected(ViewTransform& view, const std::uint8_t* visibility) {
    submitFaces(view, *this, visibility);
}

void Meshe::submitEdges(ViewTransform& view) {
    beginObject(view, *this);
    // Edges carry no material, so the flat-colour functions are set once, before the first vertex
    // is transformed.
    view.project = projectFor(kMaterialFlatColor);
    view.clipInterpolate = clipInterpolateFor(kMaterialFlatColor);
    const int count = edgeCount < edgeCapacity ? edgeCount : edgeCapacity;
    for (int e = 0; e < count; ++e) {
        submitEdge(view, edges[e]);
    }
}

void Meshe::submitVertices(ViewTransform& view) {
    // The qualifier is needed because the member function hides the free one of the same name.
    halvane::submitVertices(view, *this);
}

}  // namespace halvane
