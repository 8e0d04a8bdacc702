/*
 * These loops define the exact results and also finish the leftover pixels of the SSE2 versions,
 * so a change in results must be made in both.
 */
#include "components/LayerKernelsScalar.h"

namespace halvane::scalar {

namespace {

// Each colour channel divided by 4 on its own; alpha dropped.
inline std::uint32_t quarter(std::uint32_t p) {
    // The shift moves each channel's two low bits into the top of the channel below, and the mask
    // removes them. A quarter is at most 63, so four add up to at most 252 and never carry into
    // the next channel.
    return (p >> 2) & 0x3F3F3Fu;
}

}  // namespace

void setAlphaBytes(std::uint32_t* pixels, int count, std::uint8_t value) {
    const std::uint32_t alpha = static_cast<std::uint32_t>(value) << 24;
    for (int i = 0; i < count; ++i) {
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | alpha;
    }
}

void copyAlphaBytes(std::uint32_t* pixels, const std::uint8_t* alpha, int count) {
    for (int i = 0; i < count; ++i) {
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha[i]) << 24);
    }
}

void scaleDownHalf(PixelView32 dst, ConstPixelView32 src) {
    for (int y = 0; y < dst.height; ++y) {
        const std::uint32_t* top = src.row(2 * y);
        const std::uint32_t* bottom = src.row(2 * y + 1);
        std::uint32_t* out = dst.row(y);
        for (int x = 0; x < dst.width; ++x) {
            out[x] = quarter(top[2 * x]) + quarter(top[2 * x + 1]) + quarter(bottom[2 * x]) +
                     quarter(bottom[2 * x + 1]);
        }
    }
}

void combineThroughLut(std::uint32_t* dst, const std::uint8_t* picture, const std::uint8_t* light,
                       const std::uint32_t* lut, int count) {
    for (int i = 0; i < count; ++i) {
        // The largest index is 255 * 256 + 255 = 65535, the last table entry.
        dst[i] = lut[(static_cast<unsigned>(light[i]) << 8) | picture[i]];
    }
}

}  // namespace halvane::scalar
