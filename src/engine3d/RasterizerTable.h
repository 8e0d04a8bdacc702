#pragma once

#include <cstdint>

namespace halvane {

struct Polygon;

// What a flush sets before its first polygon, shared by every rasterizer.
struct RasterTarget {
    void* pixels = nullptr;  // the colour layer's pixels, 32- or 8-bit
    std::int32_t width = 0;  // row stride in pixels
    std::int32_t height = 0;
    float centreX = 0.0f;  // screen mapping: x = screenX * centreX + centreX
    float centreY = 0.0f;
    // The z-buffer flushes' depth entries (one per target pixel, found with
    // the colour offset) and the Zbuffer's frameStamp; null otherwise.
    std::uint32_t* depth = nullptr;
    std::uint32_t frameStamp = 0;
};

// The rasterizers the flushes choose from by material type and target depth.
enum class RasterizerKind : int {
    Texture32bpp,
    TextureAnysize32bpp,
    FlatColor,
    FlatPattern,
    Gouraud32bpp,
    DualTexture8bpp,
    Texture8bpp,  // 8-bit target
    Shade8bpp,    // 8-bit target
};
inline constexpr int kRasterizerKindCount = 8;

// Fills one clipped convex polygon with its material (rendu and depthMode
// read from polygon.material at the call).
using Rasterizer = void (*)(const RasterTarget& target, const Polygon& polygon);

// The rasterizer of a kind, or null while none is built; the flushes skip a
// polygon whose rasterizer is null.
Rasterizer rasterizerFor(RasterizerKind kind);

}  // namespace halvane
