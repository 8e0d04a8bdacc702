#pragma once

#include <cstdint>
#include <memory>

#include "engine3d/Matrix3.h"
#include "engine3d/Vector3.h"

namespace halvane {

struct Material;
struct ProjectedVertex;
struct ViewTransform;

struct MesheVertex {
    // transformCounter when this vertex was last transformed; `projected` is
    // valid only while the two are equal. Loaders set 0.
    std::int32_t frameStamp = 0;
    ProjectedVertex* projected = nullptr;
    Vector3 position;      // object space
    float u = 0.0f;        // first texture coordinates, in texture widths
    float v = 0.0f;        // (gouraud32bpp: the first two colour channels)
    float secondU = 0.0f;  // light-map coordinates (gouraud8bpp: secondV is
    float secondV = 0.0f;  // the shade; gouraud32bpp: secondU the third channel)
    Vector3 normal;        // unit vertex normal
};

struct MesheFace {
    static constexpr int kMaxCorners = 4;

    Material* material = nullptr;
    std::uint32_t color = 0;  // flat colour 0xAARRGGBB
    Vector3 normal;           // unit face normal
    std::int32_t vertexCount = 3;
    // The corners in order, then a copy of the first one in slot vertexCount.
    MesheVertex* vertices[kMaxCorners + 1] = {};
};

// One visible edge (wireframe drawing).
struct MesheEdge {
    MesheVertex* vertices[2] = {};
};

// A mesh and a node of the transform hierarchy. The renderers evaluate it
// at a time and then submit its faces, edges or vertices to the frame-wide
// lists (FrameLists.h) through a ViewTransform.
class Meshe {
public:
    // Allocates the three arrays (a count of 0 allocates nothing). Their
    // entries start default-valued; the loaders fill them.
    Meshe(int vertexCount, int faceCount, int edgeCount);
    virtual ~Meshe();
    Meshe(const Meshe&) = delete;
    Meshe& operator=(const Meshe&) = delete;

    // Culls the faces and hands the visible ones to the polygon list.
    virtual void submit(ViewTransform& view);
    // submit restricted to the faces whose byte in `visibility` is not 0
    // (the scene-stream players); bit 0 of each submitted face's color is set
    // when bit 1 of its byte (needs a depth test) is clear.
    virtual void submitSelected(ViewTransform& view, const std::uint8_t* visibility);
    // Hands the edges in view to the edge list (no culling).
    virtual void submitEdges(ViewTransform& view);
    // Transforms every vertex into the projected-vertex list.
    virtual void submitVertices(ViewTransform& view);

    // Makes this mesh the first child of parent (or a root when null).
    void link(Meshe* parent);
    // Brings worldPosition, worldMatrix and inverseMatrix up to date for
    // time; does nothing when time equals lastTime. The parent is evaluated
    // first; its worldPosition is added to the local position unrotated.
    void evaluate(float time);
    // After loading: face normals, vertex-to-face lists, vertex normals.
    void prepare();
    // The two normal steps of prepare on their own, for the modifiers that
    // move vertices (computeVertexNormals needs the lists of prepare).
    void computeFaceNormals();
    void computeVertexNormals();

    Meshe* parent = nullptr;
    Meshe* firstChild = nullptr;
    Meshe* nextSibling = nullptr;
    Vector3 position{0.0f, 0.0f, 256.0f};
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Vector3 inverseScale{1.0f, 1.0f, 1.0f};  // 1 / scale, set with it
    Matrix3 rotation;
    Vector3 worldPosition;
    Matrix3 worldMatrix;    // rotation x scale
    Matrix3 inverseMatrix;  // inverse of worldMatrix
    float lastTime = -1.0f;
    std::int32_t vertexCount = 0;
    std::int32_t faceCount = 0;
    std::int32_t edgeCount = 0;  // at most edgeCapacity
    const std::int32_t edgeCapacity = 0;
    std::unique_ptr<MesheFace[]> faces;
    std::unique_ptr<MesheVertex[]> vertices;
    std::unique_ptr<MesheEdge[]> edges;
    // For each vertex in order, the normals of the faces that use it (once
    // per corner slot), each list ended by a null.
    std::unique_ptr<const Vector3*[]> vertexFaceNormals;
    std::int32_t vertexFaceNormalCount = 0;
};

}  // namespace halvane
