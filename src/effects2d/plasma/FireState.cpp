/*
 * Feeds random brightness into the bottom rows of an 8-bit buffer and moves the fire on in that
 * same buffer.
 */
#include "effects2d/plasma/FireState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace halvane {

FireState::FireState(int w, int h, std::uint8_t* p) : width(w), height(h), pixels(p) {}

void FireState::seed() {
    const int scale = static_cast<int>(intensity * 255.0f);  // 153
    for (int c = 0; c < width; c += 4) {
        // The 16-bit state carries over between calls, so successive seeds differ; a state of 0
        // would stay 0.
        seedValue = (seedValue * 997) & 0xFFFF;
        // The result stays below scale: with 153, a state of 32768 gives 76.
        const std::uint8_t v = static_cast<std::uint8_t>((scale * seedValue) >> 16);
        // The last block is cut at the right edge: width 10 gives blocks of 4, 4 and 2.
        const int n = std::min(4, width - c);
        for (int r = height - 4; r < height; ++r) {
            std::memset(pixels + static_cast<std::size_t>(r) * width + c, v,
                        static_cast<std::size_t>(n));
        }
    }
}

// The one place that picks the variant: SSE2, the x86-64 baseline.
void FireState::rise() {
    sse2::riseFire(pixels, width, height);
}

}  // namespace halvane
