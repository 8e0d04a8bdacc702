#pragma once

#include "engine3d/RasterizerTable.h"

namespace halvane {

// The rasterizers of RasterizerTable, one per kind. Each builds its record
// from the polygon's corners (screen position, row, the type's values over z
// and 1/z) and its material, then runs the edge walker with the span drawer
// of the material's render mode and depth mode. A polygon whose material
// lacks what its type reads (a texture of the wrong size, no look-up table)
// or whose corners are not finite draws nothing.

// 256 x 256 map32bpp, coordinates u * 256, v * 256, repeating.
void rasterizeTexture32bpp(const RasterTarget& target, const Polygon& polygon);
// W x H map32bpp, coordinates u * W, v * H, clamped to the texture.
void rasterizeTextureAnysize32bpp(const RasterTarget& target, const Polygon& polygon);
// The polygon's colour.
void rasterizeFlatColor(const RasterTarget& target, const Polygon& polygon);
// map32bpp of the target's size, pixel for pixel.
void rasterizeFlatPattern(const RasterTarget& target, const Polygon& polygon);
// Red, green and blue from u, v and secondU.
void rasterizeGouraud32bpp(const RasterTarget& target, const Polygon& polygon);
// lut[lightmap8bpp(secondU, secondV) * 256 + map8bpp(u, v)], all 256 x 256.
void rasterizeDualTexture8bpp(const RasterTarget& target, const Polygon& polygon);
// 8-bit target: the 256 x 256 map8bpp.
void rasterizeTexture8bpp(const RasterTarget& target, const Polygon& polygon);
// 8-bit target: secondV * 256 as the pixel value.
void rasterizeShade8bpp(const RasterTarget& target, const Polygon& polygon);

}  // namespace halvane
