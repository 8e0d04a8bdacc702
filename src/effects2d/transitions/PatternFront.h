#pragma once

// The pixel of a glowing or a soft front, shared by the scalar and the
// vector transitions (private to transitions/).

#include <cstdint>

#include "pixels/PixelOps.h"
#include "pixels/RenderMode.h"

namespace halvane::patternfront {

// p: pattern byte, b: buffer pixel, d: target pixel.
inline void addFrontPixel(int p, std::uint32_t b, std::uint32_t& d, int thr, int radius,
                          const std::uint32_t* palette) {
    if (p > thr + radius) {
        return;
    }
    if (p < thr - radius) {
        d = b;
        return;
    }
    const int k = p - thr;  // -radius .. radius
    d = pixelop::addSaturate7(palette[128 + k], k < 0 ? b : d);
}

inline void alphaFrontPixel(int p, std::uint32_t b, std::uint32_t& d, int thr) {
    if (p > thr) {
        return;
    }
    if (p < thr - 32) {
        d = b;
        return;
    }
    d = modeTable[thr - p](b, d);  // thr - p is 0 .. 32
}

}  // namespace halvane::patternfront
