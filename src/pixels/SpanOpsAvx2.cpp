/*
 * Runs the span operations on eight pixels or 32 bytes at a time, and needs a processor with AVX2.
 * Apart from dword fills, plain copies and mode 0, a span is cut into three parts: SSE2 handles
 * the elements before dst reaches a 32-byte boundary, the wide loop handles whole packs, and SSE2
 * finishes the rest. Blends with one mode for the whole span pick a loop instantiated for that
 * mode from a table. Alpha maps, alpha channels and fog work out a level for each lane and share
 * blendLevels.
 */
#include "pixels/SpanOpsAvx2.h"

#include <immintrin.h>

#include <array>
#include <cstring>
#include <utility>

#include "pixels/LevelCoefficients.h"
#include "pixels/RenderModeOps.h"
#include "pixels/SpanKernels.h"
#include "pixels/SpanOpsSse2.h"

// This file is compiled with -mavx2. It instantiates the shared templates only
// with its own pack types (internal linkage), and leaves remainders to the
// SSE2 functions, so no AVX2 code can stand in for a baseline function.

namespace halvane::avx2 {
namespace {

// Eight packed 0xAARRGGBB pixels.
struct Pixels8 {
    static constexpr int kLanes = 8;
    __m256i v;

    // The load is unaligned because the head only brings dst to a boundary, and src may have a
    // different offset.
    static Pixels8 load(const std::uint32_t* p) {
        return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
    }
    static void store(std::uint32_t* p, Pixels8 x) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x.v);
    }
    static Pixels8 broadcast(std::uint32_t x) { return {_mm256_set1_epi32(static_cast<int>(x))}; }
};
// Repeats the scalar mask in each lane, so the templates of PixelOps.h can use the same constants
// for packs and single pixels.
inline Pixels8 operator&(Pixels8 a, std::uint32_t mask) {
    return {_mm256_and_si256(a.v, _mm256_set1_epi32(static_cast<int>(mask)))};
}
inline Pixels8 operator&(Pixels8 a, Pixels8 b) {
    return {_mm256_and_si256(a.v, b.v)};
}
inline Pixels8 operator|(Pixels8 a, Pixels8 b) {
    return {_mm256_or_si256(a.v, b.v)};
}
// AVX2 has no vector NOT, so XOR with all ones flips the bits.
inline Pixels8 operator~(Pixels8 a) {
    return {_mm256_xor_si256(a.v, _mm256_set1_epi32(-1))};
}
inline Pixels8 operator>>(Pixels8 a, int k) {
    return {_mm256_srli_epi32(a.v, k)};
}
// Each lane wraps on its own at 32 bits, like std::uint32_t, so a carry never reaches the
// neighbouring pixel.
inline Pixels8 operator+(Pixels8 a, Pixels8 b) {
    return {_mm256_add_epi32(a.v, b.v)};
}
inline Pixels8 operator-(Pixels8 a, Pixels8 b) {
    return {_mm256_sub_epi32(a.v, b.v)};
}

// Hands out bare registers rather than a pack type, so the operation given to bytePacks can be a
// single byte intrinsic.
struct Bytes32 {
    static constexpr int kBytes = 32;
    static __m256i load(const std::uint8_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void store(std::uint8_t* p, __m256i x) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
    }
};

// Elements of `size` bytes before p reaches an `align`-byte boundary, at most
// count: the narrower path does them, so that the wide loop never stores
// across a cache line.
inline int headCount(const void* p, int align, int size, int count) {
    // The mask works only when align is a power of two. A pixel address 20 bytes past a 32-byte
    // boundary gives (32 - 20) / 4 = 3 head pixels.
    const auto misalign = static_cast<int>(reinterpret_cast<std::uintptr_t>(p) & (align - 1));
    const int head = misalign == 0 ? 0 : (align - misalign) / size;
    // A count of 0 or less comes back unchanged, which leaves nothing for the wide loop and a
    // remainder of 0.
    return head < count ? head : count;
}

using RowFn = void (*)(std::uint32_t*, const std::uint32_t*, int);
using ConstantFn = void (*)(std::uint32_t*, std::uint32_t, int);

// M is fixed at compile time, so the choice of operation is made once per span through the table
// and not once per pixel.
template <int M>
void blendRowMode(std::uint32_t* dst, const std::uint32_t* src, int count) {
    if constexpr (M == 0) {
        (void)dst, (void)src, (void)count;
    } else if constexpr (M == 32) {
        // Without this test a negative count would turn into a huge size_t.
        if (count > 0)
            std::memmove(dst, src, static_cast<std::size_t>(count) * 4);
    } else {
        const int head = headCount(dst, 32, 4, count);
        sse2::spanBlendRow(dst, src, head, M);
        // The wide loop returns a multiple of 8. With count 30 and head 3 it does 16 + 8 of the 27
        // pixels left, so done is 27 and SSE2 gets the last 3.
        const int done = head + kernels::blendRowPacks<Pixels8>(dst + head, src + head,
                                                                count - head, ModeOp<M>{});
        sse2::spanBlendRow(dst + done, src + done, count - done, M);
    }
}

template <int M>
void blendConstantMode(std::uint32_t* dst, std::uint32_t colour, int count) {
    if constexpr (M == 0) {
        (void)dst, (void)colour, (void)count;
    } else if constexpr (M == 32) {
        // Mode 32 ignores the destination, so a fill gives the same pixels without reading dst.
        spanFillDword(dst, colour, count);
    } else {
        const int head = headCount(dst, 32, 4, count);
        sse2::spanBlendConstant(dst, colour, head, M);
        const int done = head + kernels::blendConstantPacks<Pixels8>(dst + head, colour,
                                                                     count - head, ModeOp<M>{});
        sse2::spanBlendConstant(dst + done, colour, count - done, M);
    }
}

// Expands to one function pointer per mode in ascending order, so the table index is the mode
// itself.
template <std::size_t... M>
constexpr std::array<RowFn, 36> makeRowTable(std::index_sequence<M...>) {
    return {&blendRowMode<static_cast<int>(M)>...};
}
template <std::size_t... M>
constexpr std::array<ConstantFn, 36> makeConstantTable(std::index_sequence<M...>) {
    return {&blendConstantMode<static_cast<int>(M)>...};
}
constexpr auto kRowTable = makeRowTable(std::make_index_sequence<36>());
constexpr auto kConstantTable = makeConstantTable(std::make_index_sequence<36>());

// Spans whose level changes from pixel to pixel (alpha maps, alpha channels,
// fog): one signed sum of the packed terms with per-lane coefficients.
inline __m256i maskShift(__m256i x, int mask, int k) {
    return _mm256_srli_epi32(_mm256_and_si256(x, _mm256_set1_epi32(mask)), k);
}

// Eight pixels, lane i at level[i] (0-31, one 32-bit lane each).
inline __m256i blendLevels(__m256i s, __m256i d, __m256i level) {
    // The order must match the rows of kLevelCoefficients8.c, because term t is multiplied by row
    // t. Together the terms cover the forms of PixelOps.h: level 4, for example, is d plus s / 8
    // minus d / 8. twoOf32 is twice the / 32 term and quarterOfEighth equals it, so neither needs
    // a term of its own.
    const __m256i terms[kLevelTermCount] = {
        s,
        maskShift(s, 0xFEFEFE, 1),
        maskShift(s, 0xFCFCFC, 2),
        maskShift(s, 0xF8F8F8, 3),
        maskShift(s, 0xF0F0F0, 4),
        maskShift(s, 0xE0E0E0, 5),
        _mm256_and_si256(s, _mm256_set1_epi32(0xFEFEFE)),
        d,
        maskShift(d, 0xFEFEFE, 1),
        maskShift(d, 0xFCFCFC, 2),
        maskShift(d, 0xF8F8F8, 3),
        maskShift(d, 0xF0F0F0, 4),
        maskShift(d, 0xE0E0E0, 5),
    };
    // The byte shuffle fetches each lane's coefficient into its top byte
    // (bytes 0-2 get index 0x80, which yields zero), so one arithmetic shift
    // sign-extends it. Levels 16-31 come from the upper half of the row.
    const __m256i control =
        _mm256_or_si256(_mm256_slli_epi32(level, 24), _mm256_set1_epi32(0x00808080));
    // The shuffle uses only the low four bits of an index, so level 20 fetches byte 4 from both
    // halves of the row, and this mask then selects the upper one, byte 16 + 4.
    const __m256i upper = _mm256_cmpgt_epi32(level, _mm256_set1_epi32(15));
    __m256i sum = _mm256_setzero_si256();
    for (int t = 0; t < kLevelTermCount; ++t) {
        // The byte shuffle looks up only within its own 128-bit half, so both halves need a copy
        // of the 16 coefficients.
        const __m256i lo = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLevelCoefficients8.c[t])));
        const __m256i hi = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLevelCoefficients8.c[t] + 16)));
        const __m256i c =
            _mm256_srai_epi32(_mm256_blendv_epi8(_mm256_shuffle_epi8(lo, control),
                                                 _mm256_shuffle_epi8(hi, control), upper),
                              24);
        // Products and sums wrap modulo 2^32. A coefficient of -1 therefore subtracts its term
        // exactly as the scalar forms do, even when a partial sum goes below zero.
        sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(c, terms[t]));
    }
    return sum;
}

inline __m256i load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline void store8(std::uint32_t* p, __m256i x) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
}
// Eight alpha bytes, one per 32-bit lane.
inline __m256i loadAlpha8(const std::uint8_t* p) {
    // Loads exactly 8 bytes, so the map is not read beyond the pixels of this pass.
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// d drawn over with s at the alpha values a (0 nothing, 1-31 levels, 32-255
// copy), skipping the arithmetic when all eight are 0 or all are opaque.
inline void alphaBlend8(std::uint32_t* dst, __m256i s, __m256i a) {
    const __m256i opaque = _mm256_cmpgt_epi32(a, _mm256_set1_epi32(31));
    const int opaqueBits = _mm256_movemask_epi8(opaque);
    // The mask has one bit per byte, 32 in all, so it equals -1 as an int only when all eight
    // lanes are opaque.
    if (opaqueBits == -1) {
        store8(dst, s);
        return;
    }
    if (opaqueBits == 0 && _mm256_testz_si256(a, a))
        return;
    const __m256i d = load8(dst);
    // Opaque lanes hold values above 31, which are no valid level, so their blended result is
    // replaced by s. Lanes with alpha 0 in a mixed group are written too, and rely on level 0
    // reproducing d.
    store8(dst, _mm256_blendv_epi8(blendLevels(s, d, a), s, opaque));
}

}  // namespace

void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map) {
    const __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
    int i = headCount(dst, 32, 4, count);
    sse2::spanAlphamapConstant(dst, colour, i, map);
    for (; i + 8 <= count; i += 8)
        alphaBlend8(dst + i, c, loadAlpha8(map + i));
    // The map pointer advances together with dst, since the SSE2 function counts from zero again.
    sse2::spanAlphamapConstant(dst + i, colour, count - i, map + i);
}

void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map) {
    int i = headCount(dst, 32, 4, count);
    sse2::spanAlphamapRow(dst, src, i, map);
    for (; i + 8 <= count; i += 8)
        alphaBlend8(dst + i, load8(src + i), loadAlpha8(map + i));
    sse2::spanAlphamapRow(dst + i, src + i, count - i, map + i);
}

void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count) {
    int i = headCount(dst, 32, 4, count);
    sse2::spanAlphachannel(dst, src, i);
    for (; i + 8 <= count; i += 8) {
        const __m256i s = load8(src + i);
        // The logical shift leaves alpha as 0-255 in each lane. s itself keeps its alpha byte, so
        // opaque pixels copy it into dst.
        alphaBlend8(dst + i, s, _mm256_srli_epi32(s, 24));
    }
    sse2::spanAlphachannel(dst + i, src + i, count - i);
}

void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count) {
    const __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i zero = _mm256_setzero_si256();
    int i = headCount(dst, 32, 4, count);
    sse2::spanFog(dst, depth, colour, i);
    for (; i + 8 <= count; i += 8) {
        const __m256i z = load8(depth + i);
        // Any of bits 16-23 set: the pixel is left unfogged.
        const __m256i near =
            _mm256_cmpeq_epi32(_mm256_and_si256(z, _mm256_set1_epi32(0x00FF0000)), zero);
        const int nearBits = _mm256_movemask_epi8(near);
        // No lane is to be fogged, so dst is neither read nor written.
        if (nearBits == 0)
            continue;
        // k = bits 11-15: level 32 - k, k = 0 the plain colour.
        const __m256i k = _mm256_and_si256(_mm256_srli_epi32(z, 11), _mm256_set1_epi32(31));
        const __m256i plain = _mm256_cmpeq_epi32(k, zero);
        // Every lane is both fogged and at k = 0, so the colour can be stored without reading dst.
        if ((nearBits & _mm256_movemask_epi8(plain)) == -1) {
            store8(dst + i, c);
            continue;
        }
        // A depth of 0x2800 gives k = 5 and level 27. k = 0 gives 32, which the mask turns into 0
        // to stay within the levels, and plain then puts the colour in that lane.
        const __m256i level =
            _mm256_and_si256(_mm256_sub_epi32(_mm256_set1_epi32(32), k), _mm256_set1_epi32(31));
        const __m256i d = load8(dst + i);
        const __m256i fogged = _mm256_blendv_epi8(blendLevels(c, d, level), c, plain);
        // The store covers all eight pixels, so lanes outside the near mask get their own d back.
        store8(dst + i, _mm256_blendv_epi8(d, fogged, near));
    }
    sse2::spanFog(dst + i, depth + i, colour, count - i);
}

void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count) {
    int i = 0;
    // Head up to a 32-byte boundary, then aligned 128-byte passes.
    while (i < count && (reinterpret_cast<std::uintptr_t>(dst + i) & 31) != 0)
        dst[i++] = value;
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    for (; i + 32 <= count; i += 32) {
        // Aligned stores fault on an address off a 32-byte boundary, so the head loop above must
        // come first.
        auto* p = reinterpret_cast<__m256i*>(dst + i);
        _mm256_store_si256(p, v);
        _mm256_store_si256(p + 1, v);
        _mm256_store_si256(p + 2, v);
        _mm256_store_si256(p + 3, v);
    }
    // At most three passes remain, and the address is still aligned because i has moved in steps
    // of 32 since the head.
    for (; i + 8 <= count; i += 8)
        _mm256_store_si256(reinterpret_cast<__m256i*>(dst + i), v);
    for (; i < count; ++i)
        dst[i] = value;
}

// validMode must already lie in 0-35, as the table is indexed without a check.
void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int validMode) {
    kConstantTable[validMode](dst, colour, count);
}

void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int validMode) {
    kRowTable[validMode](dst, src, count);
}

void spanAddSaturate(void* dst, const void* src, int byteCount) {
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    // With an element size of 1 the head is at most 31 bytes and may end in the middle of a pixel,
    // which does no harm because every byte is added separately.
    const int head = headCount(d, 32, 1, byteCount);
    sse2::spanAddSaturate(d, s, head);
    const int done = head + kernels::bytePacks<Bytes32>(
                                d + head, s + head, byteCount - head,
                                [](__m256i a, __m256i b) { return _mm256_adds_epu8(a, b); });
    sse2::spanAddSaturate(d + done, s + done, byteCount - done);
}

void spanSubSaturate(void* dst, const void* src, int byteCount) {
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    const int head = headCount(d, 32, 1, byteCount);
    sse2::spanSubSaturate(d, s, head);
    // The lambda receives dst first and src second, and the order matters here: 100 - 200 stops at
    // 0, while 200 - 100 gives 100.
    const int done = head + kernels::bytePacks<Bytes32>(
                                d + head, s + head, byteCount - head,
                                [](__m256i a, __m256i b) { return _mm256_subs_epu8(a, b); });
    sse2::spanSubSaturate(d + done, s + done, byteCount - done);
}

}  // namespace halvane::avx2
