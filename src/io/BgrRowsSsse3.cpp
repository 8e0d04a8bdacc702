#include "io/BgrRowsSsse3.h"

#include <tmmintrin.h>

// This file is compiled with -mssse3 and runs only after the processor check
// in BgrRows.cpp.

namespace halvane::ssse3 {

void convertBgrRows(const std::uint8_t* rows, std::size_t pitch, int width, int height,
                    std::uint32_t* pixels) {
    // Four 3-byte groups of one 16-byte load to four pixels: bytes b g r of
    // group i land in bytes 0-2 of pixel i, and byte 3 (index 0x80) is zero.
    const __m128i spread =
        _mm_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = rows + static_cast<std::size_t>(y) * pitch;
        std::uint32_t* dst = pixels + static_cast<std::size_t>(y) * width;
        int x = 0;
        // A 16-byte load at group x reads 4 bytes past group x + 3: it stays
        // inside the row while x + 6 <= width.
        for (; x + 6 <= width; x += 4) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_shuffle_epi8(in, spread));
        }
        for (; x < width; ++x) {
            const std::uint8_t* p = src + 3 * x;
            dst[x] = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        }
    }
}

}  // namespace halvane::ssse3
