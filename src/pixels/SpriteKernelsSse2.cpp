/*
 * Draws unscaled sprite rows four pixels at a time with SSE2 and passes the remainder to the
 * scalar rows. Keyed rows compute the blend for all four pixels and use a mask to keep the target
 * where the source is 0. The two alpha rows share one loop that takes a function for fetching four
 * alpha values and another for the tail.
 */
#include "pixels/SpriteKernelsSse2.h"

#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstring>
#include <utility>

#include "pixels/Pixels4Sse2.h"
#include "pixels/RenderModeOps.h"
#include "pixels/SpriteKernelsScalar.h"

namespace halvane::spritekernel::sse2 {

namespace {

using halvane::sse2::Pixels4;

template <int M>
void keyedRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
    // Mode 0 has no vector loop; i stays 0 and the scalar row receives the whole length.
    if constexpr (M != 0) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= n; i += 4) {
            const Pixels4 s = Pixels4::load(src + i);
            const Pixels4 d = Pixels4::load(dst + i);
            const __m128i skip = _mm_cmpeq_epi32(s.v, zero);  // pixels equal to 0
            const Pixels4 r = modeOp<M>(s, d);
            // Selects per pixel without a branch: skip is all ones where the source is 0, which
            // keeps d, and all zeros elsewhere, which takes r. Source pixels 0, 5, 0, 7 change
            // only the second and fourth target pixels.
            const __m128i out = _mm_or_si128(_mm_and_si128(skip, d.v), _mm_andnot_si128(skip, r.v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
        }
    }
    // At most 3 pixels are left after the vector loop: n = 10 leaves i at 8 and passes 2.
    scalar::keyedRows()[M](dst + i, src + i, n - i);
}

template <int... M>
std::array<Row, kRenderModeCount> makeRows(std::integer_sequence<int, M...>) {
    return {&keyedRow<M>...};
}

// Lanes whose alpha value copies the source: 32 and 36-255 (33-35 blend).
inline int copyLanes(__m128i a) {
    const __m128i above31 = _mm_cmpgt_epi32(a, _mm_set1_epi32(31));
    // Alpha 34 is above 31 but falls in the blend range, so its bit is clear; 32 and 200 give a
    // set bit. The signed compares are correct because the values are 0 to 255.
    const __m128i blends = _mm_and_si128(_mm_cmpgt_epi32(a, _mm_set1_epi32(32)),
                                         _mm_cmplt_epi32(a, _mm_set1_epi32(36)));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(blends, above31)));
}

// alphaOf(i) gives the four alpha values of pixels i..i+3 as dwords.
template <typename AlphaQuad, typename Tail>
void alphaRow(std::uint32_t* dst, const std::uint32_t* src, int n, AlphaQuad alphaOf, Tail tail) {
    const auto& ops = alphaOps();
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = alphaOf(i);
        // The byte mask has 16 bits, four per pixel, so 0xFFFF means that all four alphas are 0.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) {
            continue;  // all four transparent
        }
        if (copyLanes(a) == 0xF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
            continue;
        }
        // Mixed groups, such as alphas 0, 32, 34 and 255, need different operations, so the lanes
        // are written out and looked up one by one.
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), a);
        for (int k = 0; k < 4; ++k) {
            if (lanes[k] != 0) {
                dst[i + k] = ops[lanes[k]](src[i + k], dst[i + k]);
            }
        }
    }
    // Receives the index of the first pixel not yet handled; the remaining count can be 0.
    tail(i);
}

}  // namespace

void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    alphaRow(
        dst, src, n,
        [src](int i) {
            return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), 24);
        },
        [&](int i) { scalar::alphaChannelRow(dst + i, src + i, n - i); });
}

void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n) {
    alphaRow(
        dst, src, n,
        [map](int i) {
            // Reads exactly four map bytes at any alignment; the loop condition i + 4 <= n keeps
            // them inside the row.
            std::int32_t four;
            std::memcpy(&four, map + i, 4);
            const __m128i zero = _mm_setzero_si128();
            const __m128i bytes = _mm_cvtsi32_si128(four);
            // Interleaving with zero twice widens bytes to words and then to dwords. The byte at
            // map[i] ends in the lowest lane, matching pixel i.
            return _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero);
        },
        [&](int i) { scalar::alphaMapRow(dst + i, src + i, map + i, n - i); });
}

std::array<Row, kRenderModeCount> keyedRows() {
    return makeRows(std::make_integer_sequence<int, kRenderModeCount>{});
}

}  // namespace halvane::spritekernel::sse2
