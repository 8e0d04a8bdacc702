#pragma once

#include <cstdint>

#include "engine3d/RasterizerTable.h"
#include "pixels/RenderMode.h"

namespace halvane {

// The values a rasterizer interpolates: a0-a3 as the material type chooses,
// then w = 1/z. Each is a quantity divided by z, so all are linear on the
// screen.
inline constexpr int kRasterValueCount = 5;
inline constexpr int kValueW = 4;

// One polygon corner on the screen.
struct RasterCorner {
    float x;           // screenX * centreX + centreX
    float y;           // screenY * centreY + centreY
    std::int32_t row;  // ceil(y): the first scanline at or below the corner
    float values[kRasterValueCount];
};

// What a rasterizer knows about one polygon: the material's render mode and
// depth mode, the corners, and the type's texture and table pointers.
struct RasterRecord {
    static constexpr int kMaxCorners = 10;

    std::int32_t rendu = 32;
    std::int32_t depthMode = 3;
    std::int32_t cornerCount = 0;
    RasterCorner corners[kMaxCorners];

    // Bytes of one target pixel: 4, or 1 on 8-bit targets.
    std::int32_t pixelBytes = 4;
    // The type's sources: texture (32- or 8-bit), its size, the light map and
    // look-up table of dualTexture8bpp, the flat colour.
    const void* texture = nullptr;
    std::int32_t textureWidth = 0;
    std::int32_t textureHeight = 0;
    const std::uint8_t* lightmap = nullptr;
    const std::uint32_t* lut = nullptr;
    std::uint32_t colour = 0;
    // The pixel operation of the render mode, for the writers that use one.
    PixelOp op = nullptr;
};

// One horizontal span, as the edge walker hands it to a span drawer.
struct SpanRecord {
    std::uint32_t* depth;  // the depth entry of the first pixel (null: none)
    std::int32_t rendu;
    std::int32_t depthMode;
    float values[kRasterValueCount];     // at the first pixel
    float gradients[kRasterValueCount];  // per pixel to the right
    std::int32_t width;                  // pixels, at least 1
    std::int32_t offset;                 // row * target width + first column
    const RasterRecord* record;          // sources and pixel operation
    void* colour;                        // the first pixel
    std::uint32_t frameStamp;
};

using SpanDrawer = void (*)(const SpanRecord& span);

// Fills the record of a polygon for a rasterizer kind: for each corner its
// screen position (screenX * centreX + centreX, likewise y), its row ceil(y),
// the kind's values and w = invZ; the material's modes; the kind's sources
// and the pixel operation of the render mode (the low byte of rendu):
//   Texture32bpp         u/z * 256, v/z * 256; the 256 x 256 map32bpp
//   TextureAnysize32bpp  u/z * W, v/z * H; the W x H map32bpp
//   Texture8bpp          u/z * 256, v/z * 256; the 256 x 256 map8bpp
//   Shade8bpp            secondV/z * 256
//   FlatColor            the polygon's colour
//   FlatPattern          map32bpp, of the target's size
//   Gouraud32bpp         u/z, v/z, secondU/z
//   DualTexture8bpp      u/z, v/z, secondV/z, secondU/z, each * 256; the
//                        256 x 256 map8bpp, lightmap8bpp and lut
// False when the polygon cannot be drawn: no material or target, a source
// missing or of the wrong size, a corner count outside 2 to 9, or corners
// that are not finite or lie absurdly far off the layer.
bool buildRasterRecord(RasterizerKind kind, const RasterTarget& target, const Polygon& polygon,
                       RasterRecord& record);

}  // namespace halvane
