/*
 * Draws the plasma frame with vector byte sums and scalar palette reads, since SSE2 has no gather.
 * Target rows are contiguous, so one pointer runs on through both loops, while the map pointers
 * are set anew per row for the 2W stride.
 */
#include "effects2d/plasma/PlasmaState.h"

#include <emmintrin.h>

#include <cstddef>

namespace halvane::sse2 {

void renderPlasma(const PlasmaState& state, std::uint32_t* target) {
    const int width = state.width, height = state.height;
    const int* offsets = state.offsets;
    const std::uint8_t* m = state.map.get();
    const std::uint32_t* palette = state.palette.entries;
    alignas(16) std::uint8_t sums[16];
    for (int y = 0; y < height; ++y) {
        const std::size_t k0 = static_cast<std::size_t>(y) * 2 * width;
        const std::uint8_t* a = m + offsets[0] + k0;
        const std::uint8_t* b = m + offsets[1] + k0;
        const std::uint8_t* c = m + offsets[2] + k0;
        int x = 0;
        // Sixteen wrapped byte sums at a time, then sixteen palette reads.
        for (; x + 16 <= width; x += 16) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
            // This add wraps modulo 256, matching the & 0xFF of the tail: 200 + 100 gives 44,
            // where a saturating add would give 255.
            s = _mm_add_epi8(s, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x)));
            s = _mm_add_epi8(s, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + x)));
            _mm_store_si128(reinterpret_cast<__m128i*>(sums), s);
            for (int i = 0; i < 16; ++i) {
                target[i] = palette[sums[i]];
            }
            target += 16;
        }
        for (; x < width; ++x) {
            *target++ = palette[(a[x] + b[x] + c[x]) & 0xFF];
        }
    }
}

}  // namespace halvane::sse2
