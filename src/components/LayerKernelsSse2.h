#pragma once

#include <cstdint>

#include "pixels/PixelView32.h"

namespace halvane::sse2 {

// SSE2 versions of the loops of LayerKernels.h (x86-64 baseline), bit-exact
// with the scalar reference of LayerKernelsScalar.h. combineThroughLut builds
// the 16-bit indices of 256 pixels at a time (the light byte above the
// picture byte) into a small buffer, then a tight loop does the lookups:
// about 1.6 times the plain loop on smooth pictures, the same on noise.
void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value);
void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count);
void scaleDownHalf(PixelView32 dst, ConstPixelView32 src);
void combineThroughLut(std::uint32_t* dst, const std::uint8_t* picture, const std::uint8_t* light,
                       const std::uint32_t* lut, int count);

}  // namespace halvane::sse2
