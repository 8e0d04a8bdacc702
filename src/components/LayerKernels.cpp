#include "components/LayerKernels.h"

#include "components/LayerKernelsSse2.h"

namespace halvane {

// SSE2 is the x86-64 baseline: the vector loops need no processor check.
void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value) {
    sse2::setAlphaBytes(pixels, count, value);
}

void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count) {
    sse2::copyAlphaBytes(pixels, alpha, count);
}

void scaleDownHalf(PixelView32 dst, ConstPixelView32 src) {
    sse2::scaleDownHalf(dst, src);
}

void combineThroughLut(std::uint32_t* dst, const std::uint8_t* picture, const std::uint8_t* light,
                       const std::uint32_t* lut, int count) {
    sse2::combineThroughLut(dst, picture, light, lut, count);
}

}  // namespace halvane
