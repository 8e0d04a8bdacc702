/*
 * Draws keyed rows four pixels at a time. The operators of Quad let blend<M> work on whole
 * vectors, keyedRow keeps the old target pixel wherever the source is 0, and the scalar row
 * finishes what is left. keyedRows gathers one instance per mode.
 */
#include "components/SpriteKernelsSse2.h"

#include <emmintrin.h>

#include <utility>

namespace halvane::spritekernel::sse2 {

namespace {

// Four packed 0xAARRGGBB pixels with the operators the pixel operations use.
struct Quad {
    __m128i v;
};
inline Quad operator&(Quad a, Quad b) {
    return {_mm_and_si128(a.v, b.v)};
}
inline Quad operator&(Quad a, std::uint32_t m) {
    return {_mm_and_si128(a.v, _mm_set1_epi32(static_cast<int>(m)))};
}
inline Quad operator|(Quad a, Quad b) {
    return {_mm_or_si128(a.v, b.v)};
}
// Sums wrap within their own 32-bit lane and carry nothing into the next pixel.
inline Quad operator+(Quad a, Quad b) {
    return {_mm_add_epi32(a.v, b.v)};
}
inline Quad operator-(Quad a, Quad b) {
    return {_mm_sub_epi32(a.v, b.v)};
}
inline Quad operator>>(Quad a, int k) {
    return {_mm_srli_epi32(a.v, k)};
}
inline Quad operator~(Quad a) {
    return {_mm_xor_si128(a.v, _mm_set1_epi32(-1))};
}

template <int M>
void keyedRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
    if constexpr (M != 0) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= n; i += 4) {
            const Quad s{_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))};
            const Quad d{_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i))};
            // All 32 bits are compared, so 0xFF000000 is not skipped.
            const __m128i skip = _mm_cmpeq_epi32(s.v, zero);  // pixels equal to 0
            const Quad r = blend<M>(s, d);
            const __m128i out = _mm_or_si128(_mm_and_si128(skip, d.v), _mm_andnot_si128(skip, r.v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
        }
    }
    // For n = 10, two steps leave 2 pixels to this call; mode 0 comes here with the whole row.
    keyedRowsScalar()[M](dst + i, src + i, n - i);
}

template <int... M>
std::array<Row, kRenderModeCount> makeRows(std::integer_sequence<int, M...>) {
    // Entry M is the row for mode M, so a mode serves directly as the index.
    return {&keyedRow<M>...};
}

}  // namespace

std::array<Row, kRenderModeCount> keyedRows() {
    return makeRows(std::make_integer_sequence<int, kRenderModeCount>{});
}

}  // namespace halvane::spritekernel::sse2
