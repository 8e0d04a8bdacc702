#include "effects2d/warpers/Displace.h"

#include <immintrin.h>

#include <algorithm>

// This file is compiled with -mavx2 and runs only after a CPU check.

namespace halvane::avx2 {

void displaceSpan(std::uint32_t* target, const std::uint32_t* picture, const std::uint32_t* offsets,
                  std::uint32_t low, std::uint32_t high, std::uint32_t add, int count) {
    const __m256i lowV = _mm256_set1_epi32(static_cast<int>(low));
    const __m256i highV = _mm256_set1_epi32(static_cast<int>(high));
    const __m256i addV = _mm256_set1_epi32(static_cast<int>(add));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i k = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + i));
        k = _mm256_add_epi32(_mm256_min_epu32(_mm256_max_epu32(k, lowV), highV), addV);
        // Indices stay below the picture's pixel count (under 2^31), so the
        // gather's signed indices read them unchanged.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(picture), k, 4));
    }
    for (; i < count; ++i) {
        target[i] = picture[std::min(std::max(offsets[i], low), high) + add];
    }
}

}  // namespace halvane::avx2
