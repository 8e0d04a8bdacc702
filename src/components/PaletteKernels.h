#pragma once

// Whole-palette loops of the palette components. Each call runs the widest
// variant built for the processor (the SSE2 baseline), chosen in
// PaletteKernels.cpp; all give the results of the plain reference in
// PaletteKernelsScalar.h.

#include <cstdint>

#include "pixels/Palette.h"

namespace halvane {

// Each colour channel trunc((b - a) * f + a), computed in float from the
// 8-bit channels and stored as its low byte (extrapolations below 0 or above
// 255 wrap); f lies between -2^23 and 1.0 (as clampBlendFactor gives it), so
// every channel result fits a 32-bit integer. The alpha byte of the result is
// 0.
std::uint32_t blendChannels(std::uint32_t a, std::uint32_t b, float f);

// dst[k] = blendChannels(a[k], b[k], f) for the 256 entries; dst may be a or b.
void blendPaletteEntries(Palette& dst, const Palette& a, const Palette& b, float f);
// dst[(k + shift) & 255] = src[k]; dst may be src.
void rotatePaletteEntries(Palette& dst, const Palette& src, int shift);

}  // namespace halvane
