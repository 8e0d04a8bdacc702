/*
 * Applies the three transition fronts pixel by pixel. forEachPixel walks pattern, buffer and
 * target together and hands the target pixel over by reference, so a front that does nothing
 * leaves the old pixel in place.
 */
#include "effects2d/transitions/PatternStep.h"

#include <cstddef>

#include "effects2d/transitions/PatternFront.h"

namespace halvane::scalar {

using patternfront::addFrontPixel;
using patternfront::alphaFrontPixel;

namespace {

// Row loop shared by the three fronts: op(pattern byte, buffer pixel, target pixel).
template <typename Op>
void forEachPixel(std::uint32_t* target, const PatternState& s, Op op) {
    for (int y = 0; y < s.height; ++y) {
        const std::uint8_t* p = s.patternPixels + static_cast<std::ptrdiff_t>(y) * s.width;
        // The buffer advances by its own width, which may exceed the target's; the extra columns
        // are skipped.
        const std::uint32_t* b = s.bufferPixels + static_cast<std::ptrdiff_t>(y) * s.bufferWidth;
        std::uint32_t* d = target + static_cast<std::ptrdiff_t>(y) * s.width;
        for (int x = 0; x < s.width; ++x) {
            op(static_cast<int>(p[x]), b[x], d[x]);
        }
    }
}

}  // namespace

void patternStepBool(std::uint32_t* target, const PatternState& state, int threshold) {
    // The threshold wraps: 256 becomes 0, and then just pattern bytes of 0 flip.
    const int thr = threshold & 0xFF;
    forEachPixel(target, state, [thr](int p, std::uint32_t b, std::uint32_t& d) {
        if (p <= thr) {
            d = b;
        }
    });
}

// thr is not masked here, so it can pass 255 + radius, where every pixel is copied. A radius up to
// 127 keeps 128 + k within 0 .. 255.
void patternStepAdd(std::uint32_t* target, const PatternState& state, int thr, int radius) {
    const std::uint32_t* palette = state.palette;
    forEachPixel(target, state, [=](int p, std::uint32_t b, std::uint32_t& d) {
        addFrontPixel(p, b, d, thr, radius, palette);
    });
}

// With thr = 100, byte 100 uses mode 0, byte 68 mode 32, and byte 67 is copied.
void patternStepAlpha(std::uint32_t* target, const PatternState& state, int thr) {
    forEachPixel(target, state, [thr](int p, std::uint32_t b, std::uint32_t& d) {
        alphaFrontPixel(p, b, d, thr);
    });
}

}  // namespace halvane::scalar
