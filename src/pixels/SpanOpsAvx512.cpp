#include "pixels/SpanOpsAvx512.h"

#include <immintrin.h>

#include "pixels/LevelCoefficients.h"
#include "pixels/SpanOpsSse2.h"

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

namespace {

// Pixels before dst reaches a 64-byte boundary, at most count.
inline int headTo64(const std::uint32_t* dst, int count) {
    const auto misalign = static_cast<int>(reinterpret_cast<std::uintptr_t>(dst) & 63);
    const int head = misalign == 0 ? 0 : (64 - misalign) / 4;
    return head < count ? head : count;
}

inline __m512i maskShift(__m512i x, int mask, int k) {
    return _mm512_srli_epi32(_mm512_and_si512(x, _mm512_set1_epi32(mask)), k);
}

// Sixteen pixels, lane i at level[i] (0-31): the sum of the level terms with
// each lane's coefficients, fetched by one two-table permute per term.
inline __m512i blendLevels(__m512i s, __m512i d, __m512i level) {
    const __m512i terms[kLevelTermCount] = {
        s,
        maskShift(s, 0xFEFEFE, 1),
        maskShift(s, 0xFCFCFC, 2),
        maskShift(s, 0xF8F8F8, 3),
        maskShift(s, 0xF0F0F0, 4),
        maskShift(s, 0xE0E0E0, 5),
        _mm512_and_si512(s, _mm512_set1_epi32(0xFEFEFE)),
        d,
        maskShift(d, 0xFEFEFE, 1),
        maskShift(d, 0xFCFCFC, 2),
        maskShift(d, 0xF8F8F8, 3),
        maskShift(d, 0xF0F0F0, 4),
        maskShift(d, 0xE0E0E0, 5),
    };
    __m512i sum = _mm512_setzero_si512();
    for (int t = 0; t < kLevelTermCount; ++t) {
        const __m512i c =
            _mm512_permutex2var_epi32(_mm512_load_si512(kLevelCoefficients32.c[t]), level,
                                      _mm512_load_si512(kLevelCoefficients32.c[t] + 16));
        sum = _mm512_add_epi32(sum, _mm512_mullo_epi32(c, terms[t]));
    }
    return sum;
}

// d drawn over with s at the alpha values a (0 nothing, 1-31 levels, 32-255
// copy), skipping the arithmetic when all sixteen are 0 or all are opaque.
inline void alphaBlend16(std::uint32_t* dst, __m512i s, __m512i a) {
    const __mmask16 opaque = _mm512_cmpgt_epu32_mask(a, _mm512_set1_epi32(31));
    if (opaque == 0xFFFF) {
        _mm512_storeu_si512(dst, s);
        return;
    }
    if (_mm512_test_epi32_mask(a, a) == 0)
        return;
    const __m512i d = _mm512_loadu_si512(dst);
    _mm512_storeu_si512(dst, _mm512_mask_mov_epi32(blendLevels(s, d, a), opaque, s));
}

inline __m512i loadAlpha16(const std::uint8_t* p) {
    return _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

}  // namespace

void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map) {
    const __m512i c = _mm512_set1_epi32(static_cast<int>(colour));
    int i = headTo64(dst, count);
    sse2::spanAlphamapConstant(dst, colour, i, map);
    for (; i + 16 <= count; i += 16)
        alphaBlend16(dst + i, c, loadAlpha16(map + i));
    sse2::spanAlphamapConstant(dst + i, colour, count - i, map + i);
}

void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map) {
    int i = headTo64(dst, count);
    sse2::spanAlphamapRow(dst, src, i, map);
    for (; i + 16 <= count; i += 16) {
        alphaBlend16(dst + i, _mm512_loadu_si512(src + i), loadAlpha16(map + i));
    }
    sse2::spanAlphamapRow(dst + i, src + i, count - i, map + i);
}

void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count) {
    int i = headTo64(dst, count);
    sse2::spanAlphachannel(dst, src, i);
    for (; i + 16 <= count; i += 16) {
        const __m512i s = _mm512_loadu_si512(src + i);
        alphaBlend16(dst + i, s, _mm512_srli_epi32(s, 24));
    }
    sse2::spanAlphachannel(dst + i, src + i, count - i);
}

void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count) {
    const __m512i c = _mm512_set1_epi32(static_cast<int>(colour));
    int i = headTo64(dst, count);
    sse2::spanFog(dst, depth, colour, i);
    for (; i + 16 <= count; i += 16) {
        const __m512i z = _mm512_loadu_si512(depth + i);
        // Any of bits 16-23 set: the pixel is left unfogged.
        const __mmask16 near = _mm512_testn_epi32_mask(z, _mm512_set1_epi32(0x00FF0000));
        if (near == 0)
            continue;
        // k = bits 11-15: level 32 - k, k = 0 the plain colour.
        const __m512i k = _mm512_and_si512(_mm512_srli_epi32(z, 11), _mm512_set1_epi32(31));
        const __mmask16 plain = _mm512_testn_epi32_mask(k, k);
        if ((near & plain) == 0xFFFF) {
            _mm512_storeu_si512(dst + i, c);
            continue;
        }
        const __m512i level =
            _mm512_and_si512(_mm512_sub_epi32(_mm512_set1_epi32(32), k), _mm512_set1_epi32(31));
        const __m512i d = _mm512_loadu_si512(dst + i);
        const __m512i fogged = _mm512_mask_mov_epi32(blendLevels(c, d, level), plain, c);
        _mm512_storeu_si512(dst + i, _mm512_mask_mov_epi32(d, near, fogged));
    }
    sse2::spanFog(dst + i, depth + i, colour, count - i);
}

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
    if (count >= 128) {
        for (const int head = headTo64(dst, count); i < head; ++i)
            dst[i] = palette.entries[src[i]];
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
            const __m512i idx = _mm512_permutexvar_epi8(order, _mm512_loadu_si512(src + i));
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
