#include "pixels/SpanOpsAvx512.h"

#include <immintrin.h>

namespace halvane::avx512 {

namespace {
// Output order of the lane-wise byte/word interleave below: position
// 16k + 4q + j of the index vector feeds pixel 16q + 4k + j, so the four
// stores come out in pixel order.
struct InterleaveOrder {
    alignas(64) std::uint8_t index[64];
    constexpr InterleaveOrder() : index() {
        for (int k = 0; k < 4; ++k) {
            for (int q = 0; q < 4; ++q) {
                for (int j = 0; j < 4; ++j) {
                    index[16 * k + 4 * q + j] = static_cast<std::uint8_t>(16 * q + 4 * k + j);
                }
            }
        }
    }
};
constexpr InterleaveOrder kOrder;
}  // namespace

void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count) {
    int i = 0;
    // Head up to a 64-byte boundary, then aligned 256-byte passes.
    while (i < count && (reinterpret_cast<std::uintptr_t>(dst + i) & 63) != 0)
        dst[i++] = value;
    const __m512i v = _mm512_set1_epi32(static_cast<int>(value));
    for (; i + 64 <= count; i += 64) {
        _mm512_store_si512(dst + i, v);
        _mm512_store_si512(dst + i + 16, v);
        _mm512_store_si512(dst + i + 32, v);
        _mm512_store_si512(dst + i + 48, v);
    }
    for (; i + 16 <= count; i += 16)
        _mm512_store_si512(dst + i, v);
    for (; i < count; ++i)
        dst[i] = value;
}

// The palette is split into four byte planes (blue, green, red, alpha) of 256
// entries; each plane is looked up for 64 indices at once with two 128-entry
// byte permutes and a select on bit 7, and the planes are interleaved back
// into 0xAARRGGBB pixels.
void spanExpandPalette(std::uint32_t* dst, const std::uint8_t* src, const Palette& palette,
                       int count) {
    int i = 0;
    if (count >= 64) {
        alignas(64) std::uint8_t planes[4][256];
        for (int e = 0; e < 256; ++e) {
            const std::uint32_t c = palette.entries[e];
            planes[0][e] = static_cast<std::uint8_t>(c);
            planes[1][e] = static_cast<std::uint8_t>(c >> 8);
            planes[2][e] = static_cast<std::uint8_t>(c >> 16);
            planes[3][e] = static_cast<std::uint8_t>(c >> 24);
        }
        __m512i table[4][4];
        for (int p = 0; p < 4; ++p) {
            for (int q = 0; q < 4; ++q)
                table[p][q] = _mm512_load_si512(planes[p] + 64 * q);
        }
        const __m512i order = _mm512_load_si512(kOrder.index);
        for (; i + 64 <= count; i += 64) {
            const __m512i idx =
                _mm512_maskz_permutexvar_epi8(~__mmask64{0}, order, _mm512_loadu_si512(src + i));
            const __mmask64 upper = _mm512_movepi8_mask(idx);
            __m512i plane[4];
            for (int p = 0; p < 4; ++p) {
                const __m512i lo = _mm512_permutex2var_epi8(table[p][0], idx, table[p][1]);
                const __m512i hi = _mm512_permutex2var_epi8(table[p][2], idx, table[p][3]);
                plane[p] = _mm512_mask_blend_epi8(upper, lo, hi);
            }
            const __m512i bgLo = _mm512_unpacklo_epi8(plane[0], plane[1]);
            const __m512i bgHi = _mm512_unpackhi_epi8(plane[0], plane[1]);
            const __m512i raLo = _mm512_unpacklo_epi8(plane[2], plane[3]);
            const __m512i raHi = _mm512_unpackhi_epi8(plane[2], plane[3]);
            _mm512_storeu_si512(dst + i, _mm512_unpacklo_epi16(bgLo, raLo));
            _mm512_storeu_si512(dst + i + 16, _mm512_unpackhi_epi16(bgLo, raLo));
            _mm512_storeu_si512(dst + i + 32, _mm512_unpacklo_epi16(bgHi, raHi));
            _mm512_storeu_si512(dst + i + 48, _mm512_unpackhi_epi16(bgHi, raHi));
        }
    }
    for (; i < count; ++i)
        dst[i] = palette.entries[src[i]];
}

}  // namespace halvane::avx512
