#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/KeyValues.h"

namespace halvane {

// Offset tables of the tunnel effects. An entry is a 32-bit word:
//   bits 0-7   u, texture column (the angle around the tunnel, 256 per turn)
//   bits 8-15  v, texture row (the depth)
//   bits 16-31 block, a further 65536-texel block of the texture
// The per-frame shift (uvAdd) is one 16-bit addition to bits 0-15, so a carry
// out of u moves v by one; the block bits never change.

inline constexpr std::uint32_t kTexelsPerBlock = 65536;

// Position of a target-size window inside a double-size table, following
// the orbit path (see orbitWindowIndex).
struct TunnelWindow {
    std::int32_t stride = 0;  // width of the double-size table
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float spacing = 0.0f;
};

struct WindowCell {
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// ((trunc(x * t) & 255) << 8) + (trunc(y * t) & 255) for speedRotation (x, y):
// x moves the depth in rows per second, y the angle in units per second.
// Products beyond the int range or NaN contribute 0.
std::uint32_t uvAddFor(TrackVector2 speedRotation, float t);

// Radial table: u from the angle around (centreX, centreY), v from the
// inverse distance.
void buildTunnelOffsets(std::uint32_t* entries, int width, int height, int centreX, int centreY,
                        float angleScale, float depthNumerator, float depthAdd);
// Square corridor: u across each of the four walls, v from the inverse of
// the larger axis distance.
void buildCorridorOffsets(std::uint32_t* entries, int width, int height, int centreX, int centreY,
                          float wallScaleX, float wallScaleY, float depthNumerator, float depthAdd);
// Light of the corridor: brightest at the far end (the centre).
void buildCorridorLight(std::uint8_t* bytes, int width, int height, int centreX, int centreY,
                        float lightNumerator, float lightAdd);

// Row and column of the window for path index i at time s (unclamped).
WindowCell orbitWindowCell(const TunnelWindow& window, std::int32_t i, float s);
// row * stride + column of orbitWindowCell.
std::int32_t orbitWindowIndex(const TunnelWindow& window, std::int32_t i, float s);
// The start index of a width x height window for path index i, with row and
// column clamped so that the window stays inside a (2 width) x (2 height)
// table whose stride is window.stride.
std::int32_t clampedWindowIndex(const TunnelWindow& window, std::int32_t i, float s, int width,
                                int height);

// The mask that keeps every shifted entry inside a map of mapTexels texels:
// block numbers wrap modulo the largest power of two of whole blocks the map
// holds. A map needs at least one block.
std::uint32_t mapEntryMask(std::size_t mapTexels);

}  // namespace halvane
