#pragma once

#include <cstdint>

namespace halvane {

struct Material;
struct ProjectedVertex;

// A convex screen polygon of this frame, after culling and clipping.
struct Polygon {
    // A quadrilateral clipped against five planes keeps at most 9 corners;
    // slot vertexCount repeats slot 0.
    static constexpr int kMaxCorners = 9;

    Material* material = nullptr;
    std::uint32_t color = 0;  // the face's color
    std::int32_t vertexCount = 0;
    ProjectedVertex* vertices[kMaxCorners + 1] = {};
    std::int32_t sortKey = 0;  // larger is nearer
};

// An edge of the wireframe list.
struct ProjectedEdge {
    ProjectedVertex* vertices[2] = {};
};

}  // namespace halvane
