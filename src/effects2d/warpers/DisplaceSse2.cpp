/*
 * Remaps pixels by clamping four offsets at once and then reading the picture with four scalar
 * loads, as SSE2 has no gather. selectUnsigned supplies the unsigned 32-bit minimum and maximum
 * that SSE2 lacks, and a scalar loop finishes the last count % 4 pixels.
 */
#include "effects2d/warpers/Displace.h"

#include <emmintrin.h>

#include <algorithm>

namespace halvane::sse2 {

namespace {

// Unsigned 32-bit lanes: select b where a < b (min) or a > b (max), through
// the signed compare on values with the top bit flipped.
inline __m128i selectUnsigned(__m128i a, __m128i b, bool wantMax) {
    // The flip maps 0 to the lowest signed value and 0xFFFFFFFF to the highest, so signed order
    // matches unsigned order.
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i aFlipped = _mm_xor_si128(a, flip);
    const __m128i bFlipped = _mm_xor_si128(b, flip);
    const __m128i takeB =
        wantMax ? _mm_cmpgt_epi32(bFlipped, aFlipped) : _mm_cmpgt_epi32(aFlipped, bFlipped);
    // takeB is all ones or all zeros in each lane, so exactly one input passes.
    return _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, a));
}

}  // namespace

void displaceSpan(std::uint32_t* target, const std::uint32_t* picture, const std::uint32_t* offsets,
                  std::uint32_t low, std::uint32_t high, std::uint32_t add, int count) {
    const __m128i lowV = _mm_set1_epi32(static_cast<int>(low));
    const __m128i highV = _mm_set1_epi32(static_cast<int>(high));
    const __m128i addV = _mm_set1_epi32(static_cast<int>(add));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + i));
        k = selectUnsigned(selectUnsigned(k, lowV, true), highV, false);
        // The lanes wrap: a shift of -5 arrives as 0xFFFFFFFB and turns a clamped offset of 12
        // into index 7.
        k = _mm_add_epi32(k, addV);
        const auto k01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(k));
        const auto k23 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(k, k)));
        target[i] = picture[static_cast<std::uint32_t>(k01)];
        target[i + 1] = picture[static_cast<std::uint32_t>(k01 >> 32)];
        target[i + 2] = picture[static_cast<std::uint32_t>(k23)];
        target[i + 3] = picture[static_cast<std::uint32_t>(k23 >> 32)];
    }
    for (; i < count; ++i) {
        target[i] = picture[std::min(std::max(offsets[i], low), high) + add];
    }
}

}  // namespace halvane::sse2
