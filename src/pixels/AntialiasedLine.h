#pragma once

#include <array>
#include <cstdint>

#include "pixels/ClipWindow.h"
#include "pixels/Layer32bpp.h"

namespace halvane {

// Antialiased straight lines into 32-bit layers. Each step along the line
// writes two neighbouring pixels whose colours come from a 32-entry ramp
// indexed by the coverage (entry k for coverage k/31), blended through a render
// mode. Used by the outline effects, the point chain and the 3D wireframes.

inline constexpr int kColourRampSize = 32;
using ColourRamp = std::array<std::uint32_t, kColourRampSize>;

// Entry k = from + (to - from) * k / 32 per colour channel (truncated); the
// alpha byte of every entry is that of `from`. Entry 0 is `from`, entry 31 is
// 31/32 of the way to `to`.
ColourRamp buildColourRamp(std::uint32_t to, std::uint32_t from);

// The record a caller fills before drawing.
struct AntialiasedLine {
    std::int32_t entryCount = 0;                       // pairs produced by the last raster
    const std::uint32_t* ramp = nullptr;               // 32 colours
    std::int32_t mode = 32;                            // render mode 0-35
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // pixel coordinates
};

// One pixel write of the rasteriser: the colour is blended over *address.
struct LinePair {
    std::uint32_t* address;
    std::uint32_t colour;
};

// Cohen-Sutherland style clip against the window on the rounded-up (ceil)
// coordinates. Returns true when the line is rejected; otherwise the ends may
// have been moved onto the window's edges. Lines with a non-finite coordinate
// are rejected.
bool clipLine(AntialiasedLine& line, const ClipWindow& clip);

// Walks the line (rows when steep, columns when shallow) in 16.16 fixed point
// and blends two pixels per step. Pixels outside the layer are skipped, so an
// unclipped or loosely clipped line never writes outside it.
void rasterLine(AntialiasedLine& line, Layer32bpp& layer);

// For each pair: *address = op[mode](colour, *address).
void plotPairs(const LinePair* pairs, int count, int mode);

// clipLine, then rasterLine unless rejected.
void drawAntialiasedLine(AntialiasedLine& line, Layer32bpp& layer, const ClipWindow& clip);

// Forces the shared row table to be rebuilt on the next raster (it is also
// rebuilt whenever the layer's width or height differs from the last one).
void invalidateLineRowTable();

}  // namespace halvane
