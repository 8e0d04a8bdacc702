#include "effects2d/plasma/FireState.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>

namespace halvane::sse2 {

void riseFire(std::uint8_t* pixels, int width, int height) {
    const int w = width;
    const int passes = (height - 4) / 2;
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    for (int p = 0; p < passes; ++p) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(2 * p + 1) * w;
        // The byte left of column 0 is the last byte of row r + 1, which this
        // pass overwrites at its end: read it first.
        const int leftOfRow = row[2 * w - 1];
        int x = 0;
        if (w >= 18) {
            // Vectors cover columns 1 .. w - 2, the edges go through the
            // scalar form below.
            for (x = 1; x + 16 <= w - 1; x += 16) {
                const std::uint8_t* two = row + 2 * w + x;
                auto load = [](const std::uint8_t* q) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
                };
                const __m128i l = load(two - 1);
                const __m128i m = load(two);
                const __m128i r = load(two + 1);
                const __m128i d = load(row + 4 * w + x);
                auto sum = [&](auto unpack) {
                    __m128i s = _mm_add_epi16(_mm_add_epi16(unpack(l, zero), unpack(m, zero)),
                                              _mm_add_epi16(unpack(r, zero), unpack(d, zero)));
                    s = _mm_srli_epi16(s, 2);
                    // s - 1 where s > 1.
                    s = _mm_sub_epi16(s, _mm_and_si128(_mm_cmpgt_epi16(s, one), one));
                    return s;
                };
                const __m128i sLo =
                    sum([](__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); });
                const __m128i sHi =
                    sum([](__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); });
                const __m128i avgLo =
                    _mm_srli_epi16(_mm_add_epi16(sLo, _mm_unpacklo_epi8(d, zero)), 1);
                const __m128i avgHi =
                    _mm_srli_epi16(_mm_add_epi16(sHi, _mm_unpackhi_epi8(d, zero)), 1);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(sLo, sHi));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + w + x),
                                 _mm_packus_epi16(avgLo, avgHi));
            }
        }
        auto cell = [&](int cx, int left) {
            const int below4 = row[4 * w + cx];
            int s = (left + row[2 * w + cx] + row[2 * w + cx + 1] + below4) >> 2;
            if (s > 1) {
                s -= 1;
            }
            row[cx] = static_cast<std::uint8_t>(s);
            row[w + cx] = static_cast<std::uint8_t>((s + below4) >> 1);
        };
        cell(0, leftOfRow);
        for (int cx = std::max(x, 1); cx < w; ++cx) {
            // Column w - 1 reads row r + 1's last byte only through column -1
            // of the next row, so every left neighbour here is in row r + 2.
            cell(cx, row[2 * w + cx - 1]);
        }
    }
}

}  // namespace halvane::sse2
