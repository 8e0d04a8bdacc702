#pragma once

#include <cstdint>

#include "pixels/PixelView32.h"

namespace halvane::scalar {

// Plain one-pixel-at-a-time reference of the loops of LayerKernels.h, with
// the same contracts. The vector versions must match these bit for bit.
void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value);
void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count);
void scaleDownHalf(PixelView32 dst, ConstPixelView32 src);
void combineThroughLut(std::uint32_t* dst, const std::uint8_t* picture, const std::uint8_t* light,
                       const std::uint32_t* lut, int count);

}  // namespace halvane::scalar
