#pragma once

// Polygons given in target pixels for the rasterizer tests: each corner's
// screen position is chosen so that the flush's mapping lands it exactly on
// the given pixel coordinates (layers of even, power-of-two sizes).

#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine3d/Material.h"
#include "engine3d/Polygon.h"
#include "engine3d/ProjectedVertex.h"
#include "engine3d/RasterizerTable.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Zbuffer.h"

namespace halvane::test {

// A corner at pixel (x, y) with its values before the division by z and its
// w = 1/z.
struct ScreenCorner {
    float x;
    float y;
    float w = 1.0f;
    float u = 0.0f;
    float v = 0.0f;
    float secondU = 0.0f;
    float secondV = 0.0f;
};

inline RasterTarget targetOf(Layer& layer, Zbuffer* depth = nullptr) {
    RasterTarget t;
    t.pixels = layer.pixels;
    t.width = layer.width;
    t.height = layer.height;
    t.centreX = static_cast<float>(layer.centreX);
    t.centreY = static_cast<float>(layer.centreY);
    if (depth) {
        t.depth = depth->buffer.pixels32();
        t.frameStamp = depth->frameStamp;
    }
    return t;
}

// One polygon and its projected corners.
class ScreenPolygon {
public:
    ScreenPolygon(Material& material, const RasterTarget& target,
                  std::initializer_list<ScreenCorner> corners, std::uint32_t colour = 0)
        : ScreenPolygon(material, target, std::span(corners.begin(), corners.size()), colour) {}
    ScreenPolygon(Material& material, const RasterTarget& target,
                  std::span<const ScreenCorner> corners, std::uint32_t colour = 0) {
        int i = 0;
        for (const ScreenCorner& c : corners) {
            ProjectedVertex& p = vertices_[i];
            p.screenX = c.x / target.centreX - 1.0f;
            p.screenY = c.y / target.centreY - 1.0f;
            p.invZ = c.w;
            p.uOverZ = c.u * c.w;
            p.vOverZ = c.v * c.w;
            p.secondUOverZ = c.secondU * c.w;
            p.secondVOverZ = c.secondV * c.w;
            polygon_.vertices[i++] = &p;
        }
        polygon_.vertexCount = i;
        polygon_.vertices[i] = polygon_.vertices[0];
        polygon_.material = &material;
        polygon_.color = colour;
    }
    Polygon& polygon() { return polygon_; }
    ProjectedVertex& vertex(int i) { return vertices_[i]; }

private:
    ProjectedVertex vertices_[Polygon::kMaxCorners + 1];
    Polygon polygon_;
};

inline void rasterize(RasterizerKind kind, const RasterTarget& target, Material& material,
                      std::initializer_list<ScreenCorner> corners, std::uint32_t colour = 0) {
    ScreenPolygon p(material, target, corners, colour);
    rasterizerFor(kind)(target, p.polygon());
}

// The two counter-clockwise triangles of the axis-aligned square from (x, y)
// to (x + size, y + size).
inline void rasterizeSquare(RasterizerKind kind, const RasterTarget& target, Material& material,
                            float x, float y, float size, std::uint32_t colour = 0,
                            float w = 1.0f) {
    rasterize(kind, target, material, {{x, y, w}, {x, y + size, w}, {x + size, y + size, w}},
              colour);
    rasterize(kind, target, material, {{x, y, w}, {x + size, y + size, w}, {x + size, y, w}},
              colour);
}

}  // namespace halvane::test
