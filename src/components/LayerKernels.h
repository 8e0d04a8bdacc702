#pragma once

// Whole-layer pixel loops of the components of this folder that have no span
// operation of their own. Each call runs the widest variant built for the
// processor (the SSE2 baseline), chosen in LayerKernels.cpp; all give the
// results of the plain reference in LayerKernelsScalar.h.

#include <cstdint>

#include "pixels/PixelView32.h"

namespace halvane {

// Alpha byte of every pixel = value; colour channels untouched.
void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value);
// Alpha byte of pixel i = alpha[i].
void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count);
// 2 x 2 box filter: dst pixel (x, y) is the sum of source pixels (2x, 2y) to
// (2x + 1, 2y + 1), each colour channel shifted right by 2 first; alpha 0. src
// holds at least 2 * dst.width x 2 * dst.height pixels. dst may lie over src
// when both have the same stride (an in-place shrink).
void scaleDownHalf(PixelView32 dst, ConstPixelView32 src);
// dst[i] = lut[light[i] * 256 + picture[i]] for i below count; lut holds
// 65536 entries. The 8-bit inputs must not overlap dst; dst may be lut.
void combineThroughLut(std::uint32_t* dst, const std::uint8_t* picture, const std::uint8_t* light,
                       const std::uint32_t* lut, int count);

}  // namespace halvane
