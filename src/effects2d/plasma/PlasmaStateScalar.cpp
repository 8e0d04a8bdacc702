/*
 * Draws the frame one pixel at a time, stepping the three windows by the map's row length 2W while
 * the target advances by W.
 */
#include "effects2d/plasma/PlasmaState.h"

#include <cstddef>

namespace halvane::scalar {

void renderPlasma(const PlasmaState& state, std::uint32_t* target) {
    const int width = state.width, height = state.height;
    const int* offsets = state.offsets;
    const std::uint8_t* m = state.map.get();
    for (int y = 0; y < height; ++y) {
        const std::size_t k0 = static_cast<std::size_t>(y) * 2 * width;
        for (int x = 0; x < width; ++x) {
            const std::size_t k = k0 + x;
            // The sum wraps: 200 + 100 + 50 = 350 picks entry 94.
            const int sum = m[offsets[0] + k] + m[offsets[1] + k] + m[offsets[2] + k];
            *target++ = state.palette.entries[sum & 0xFF];
        }
    }
}

}  // namespace halvane::scalar
