#include "effects2d/warpers/ZoomFeedback.h"

#include <emmintrin.h>

#include <cstddef>

namespace halvane::sse2 {

void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height) {
    // averageFour in 32-bit lanes, four pixels at a time: the masked
    // channels cannot carry into each other (see averageFour).
    const __m128i mask = _mm_set1_epi32(0xFCFCFC);
    const auto load = [&mask](const std::uint32_t* p) {
        return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), mask);
    };
    for (int y = 1; y + 1 < height; ++y) {
        const std::uint32_t* s = source + static_cast<std::ptrdiff_t>(y) * width;
        std::uint32_t* d = destination + static_cast<std::ptrdiff_t>(y) * width;
        int x = 1;
        for (; x + 4 < width; x += 4) {
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(load(s + x - width), load(s + x - 1)),
                                              _mm_add_epi32(load(s + x + 1), load(s + x + width)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_srli_epi32(sum, 2));
        }
        for (; x + 1 < width; ++x) {
            d[x] = averageFour(s[x - width], s[x - 1], s[x + 1], s[x + width]);
        }
    }
}

void halveLayer(std::uint32_t* destination, const std::uint32_t* source, int width, int height) {
    const int halfW = width >> 1;
    const int halfH = height >> 1;
    const __m128i mask = _mm_set1_epi32(0xFCFCFC);
    // Even and odd pixels of eight, masked.
    const auto split = [&mask](const std::uint32_t* p, __m128i& even, __m128i& odd) {
        const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
        even = _mm_and_si128(_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))), mask);
        odd = _mm_and_si128(_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))), mask);
    };
    for (int y = 0; y < halfH; ++y) {
        // Row y of the result only overwrites pixels that rows 2y and 2y + 1
        // no longer need (each step reads its eight pixels before writing
        // four), so the same buffer can be both.
        const std::uint32_t* top = source + static_cast<std::ptrdiff_t>(2 * y) * width;
        const std::uint32_t* bottom = top + width;
        std::uint32_t* out = destination + static_cast<std::ptrdiff_t>(y) * width;
        int x = 0;
        for (; x + 4 <= halfW; x += 4) {
            __m128i a, b, c, d;
            split(top + 2 * x, a, b);
            split(bottom + 2 * x, c, d);
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(a, b), _mm_add_epi32(c, d));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_srli_epi32(sum, 2));
        }
        for (; x < halfW; ++x) {
            out[x] = averageFour(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
        }
    }
}

}  // namespace halvane::sse2
