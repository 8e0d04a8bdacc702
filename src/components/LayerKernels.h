#pragma once

// Whole-layer pixel loops of the fill and copy components that have no span
// operation of their own. The default versions use SSE2; the scalar ones are
// the reference the tests compare them with.

#include <cstdint>

namespace halvane {

// Alpha byte of every pixel = value; colour channels untouched.
void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value);
// Alpha byte of pixel i = alpha[i].
void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count);
// 2 x 2 box filter of a sw x sh source: output (x, y), x < sw/2, y < sh/2, is
// written at dst[y * sw + x]; each channel is the sum of the four source
// channels shifted right by 2; alpha 0. dst may be src (in-place shrink).
void scaleDownHalf(std::uint32_t* dst, const std::uint32_t* src, int sw, int sh);

namespace scalar {
void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value);
void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count);
void scaleDownHalf(std::uint32_t* dst, const std::uint32_t* src, int sw, int sh);
}  // namespace scalar

}  // namespace halvane
