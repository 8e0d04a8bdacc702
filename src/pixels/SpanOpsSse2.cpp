/*
 * Processes spans in SSE2 groups and finishes the remainder one element at a time under the same
 * rules, so the result does not depend on where a group ends. Blends go through validRenderMode
 * into tables holding one compiled function per mode. Alpha and fog spans test a group with
 * compare masks, skip it or store it whole where they can, and otherwise fall back to alphaTable
 * or fogTable. The AVX-512 functions call the alpha and fog spans for their heads and tails, so
 * zero counts and pointers off a 16-byte boundary have to work.
 */
#include "pixels/SpanOpsSse2.h"

#include <emmintrin.h>

#include <array>
#include <cstring>

#include "pixels/PixelOps.h"
#include "pixels/Pixels4Sse2.h"
#include "pixels/RenderMode.h"
#include "pixels/RenderModeOps.h"
#include "pixels/SpanKernels.h"

namespace halvane::sse2 {
namespace {

inline Pixels4 load4(const std::uint32_t* p) {
    return Pixels4::load(p);
}
inline void store4(std::uint32_t* p, Pixels4 x) {
    Pixels4::store(p, x);
}
inline Pixels4 broadcast(std::uint32_t x) {
    return Pixels4::broadcast(x);
}

// Register width and access functions handed to kernels::bytePacks as a template argument. Loads
// and stores are the unaligned kind because byte spans may start at any address.
struct Bytes16 {
    static constexpr int kBytes = 16;
    static __m128i load(const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void store(std::uint8_t* p, __m128i x) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x);
    }
};

using RowFn = void (*)(std::uint32_t*, const std::uint32_t*, int);
using ConstantFn = void (*)(std::uint32_t*, std::uint32_t, int);

// The mode is a template argument, so the choice of branch costs nothing per pixel, and ModeOp<M>
// is not instantiated for the off and normal modes, whose branches don't need it.
template <int M>
void blendRowMode(std::uint32_t* dst, const std::uint32_t* src, int count) {
    if constexpr (M == kModeOff) {
        (void)dst, (void)src, (void)count;
    } else if constexpr (M == kModeNormal) {
        // The length is in bytes and computed as int, so count must stay below 2^29.
        spanCopyBytes(dst, src, count * 4);
    } else {
        const ModeOp<M> op;
        // The kernel returns the index of the first pixel it did not handle, and the loop carries
        // on from there with the same op object, which keeps the tail consistent with the packs.
        for (int i = kernels::blendRowPacks<Pixels4>(dst, src, count, op); i < count; ++i) {
            dst[i] = op(src[i], dst[i]);
        }
    }
}

template <int M>
void blendConstantMode(std::uint32_t* dst, std::uint32_t colour, int count) {
    if constexpr (M == kModeOff) {
        (void)dst, (void)colour, (void)count;
    } else if constexpr (M == kModeNormal) {
        // A normal-mode constant ignores what dst held, so the blend reduces to a fill.
        spanFillDword(dst, colour, count);
    } else {
        const ModeOp<M> op;
        for (int i = kernels::blendConstantPacks<Pixels4>(dst, colour, count, op); i < count; ++i) {
            dst[i] = op(colour, dst[i]);
        }
    }
}

// Expands to one function pointer per index, so entry M is blendRowMode<M> and the mode number is
// the table index. The sequence must have exactly kRenderModeCount members: a shorter one would
// leave null pointers at the end.
template <std::size_t... M>
constexpr std::array<RowFn, kRenderModeCount> makeRowTable(std::index_sequence<M...>) {
    return {&blendRowMode<static_cast<int>(M)>...};
}
template <std::size_t... M>
constexpr std::array<ConstantFn, kRenderModeCount> makeConstantTable(std::index_sequence<M...>) {
    return {&blendConstantMode<static_cast<int>(M)>...};
}
// Both tables are built at compile time, so they are usable even during static initialisation.
constexpr auto kRowTable = makeRowTable(std::make_index_sequence<kRenderModeCount>());
constexpr auto kConstantTable = makeConstantTable(std::make_index_sequence<kRenderModeCount>());

// One pixel through the alpha table, with its two common entries inline.
inline std::uint32_t alphaPixel(std::uint32_t a, std::uint32_t s, std::uint32_t d) {
    if (a == 0)
        return d;
    // Values 32-255 all mean a plain copy, which leaves only 1-31 for the table call.
    if (a >= 32)
        return s;
    return alphaTable[a](s, d);
}

// Per 4-pixel group of a 16-bit byte mask, whether all four are set.
inline bool allFour(int bits, int group) {
    // With bits 0x00F0, group 1 is true and group 0 is false.
    return ((bits >> (group * 4)) & 0xF) == 0xF;
}

}  // namespace

void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int mode) {
    // The checked mode indexes the table directly, so validRenderMode has to return a value below
    // kRenderModeCount.
    kConstantTable[validRenderMode(mode)](dst, colour, count);
}

void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int mode) {
    kRowTable[validRenderMode(mode)](dst, src, count);
}

// Alpha maps are mostly 0 (nothing) or opaque with thin translucent edges:
// whole groups of four are skipped or written at once, and only mixed groups
// go through the alpha table pixel by pixel.
void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map) {
    const __m128i zero = _mm_setzero_si128();
    // A byte with bits 5-7 clear is below 32: 31 & 0xE0 is 0, 32 & 0xE0 is not. The mask avoids
    // SSE2's signed byte compare, which would take 128-255 as negative.
    const __m128i levelBits = _mm_set1_epi8(static_cast<char>(0xE0));
    const Pixels4 c = broadcast(colour);
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(map + i));
        const int isZero = _mm_movemask_epi8(_mm_cmpeq_epi8(m, zero));
        if (isZero == 0xFFFF)
            continue;
        const int isLevel = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(m, levelBits), zero));
        for (int g = 0; g < 4; ++g) {
            std::uint32_t* d = dst + i + g * 4;
            if (allFour(isZero, g))
                continue;
            // Zero bytes also count as levels here, so no bit set means all four are 32 or more
            // and can be overwritten without reading dst.
            if (((isLevel >> (g * 4)) & 0xF) == 0) {
                store4(d, c);
                continue;
            }
            const std::uint8_t* a = map + i + g * 4;
            // Map bytes 0, 16, 40, 255 end up here: the first keeps dst, the second uses table
            // entry 16, the last two store the colour.
            for (int j = 0; j < 4; ++j)
                d[j] = alphaPixel(a[j], colour, d[j]);
        }
    }
    // Up to 15 pixels remain, too few for a 16-byte map load that stays inside the span.
    for (; i < count; ++i)
        dst[i] = alphaPixel(map[i], colour, dst[i]);
}

void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i levelBits = _mm_set1_epi8(static_cast<char>(0xE0));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(map + i));
        const int isZero = _mm_movemask_epi8(_mm_cmpeq_epi8(m, zero));
        if (isZero == 0xFFFF)
            continue;
        const int isLevel = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(m, levelBits), zero));
        for (int g = 0; g < 4; ++g) {
            // One index serves dst, src and map, which advance together.
            const int at = i + g * 4;
            if (allFour(isZero, g))
                continue;
            if (((isLevel >> (g * 4)) & 0xF) == 0) {
                store4(dst + at, load4(src + at));
                continue;
            }
            for (int j = at; j < at + 4; ++j)
                dst[j] = alphaPixel(map[j], src[j], dst[j]);
        }
    }
    for (; i < count; ++i)
        dst[i] = alphaPixel(map[i], src[i], dst[i]);
}

void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count) {
    const __m128i zero = _mm_setzero_si128();
    // The same below-32 test as for maps, moved to the top byte of each pixel.
    const __m128i levelBits = _mm_set1_epi32(static_cast<int>(0xE0000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const Pixels4 s = load4(src + i);
        // Alpha byte 0 in every lane: nothing to draw.
        const __m128i alpha = _mm_srli_epi32(s.v, 24);
        // A 32-bit compare sets all four bytes of a lane, so four matching lanes give 0xFFFF and
        // no matching lane gives 0.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
            continue;
        // Alpha byte 32 or more in every lane: plain copy.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s.v, levelBits), zero)) == 0) {
            store4(dst + i, s);
            continue;
        }
        for (int j = i; j < i + 4; ++j)
            dst[j] = alphaPixel(src[j] >> 24, src[j], dst[j]);
    }
    for (; i < count; ++i)
        dst[i] = alphaPixel(src[i] >> 24, src[i], dst[i]);
}

void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i farBits = _mm_set1_epi32(0x00FF0000);
    // Covers the far bits and the five table index bits together, so a lane that is zero under it
    // is both fogged and at entry 0. Storing the colour directly relies on fogTable[0] returning
    // it unchanged.
    const __m128i fogBits = _mm_set1_epi32(0x00FFF800);
    const Pixels4 c = broadcast(colour);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(depth + i));
        // Any of bits 16-23 set in every lane: all four stay unfogged.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(z, farBits), zero)) == 0)
            continue;
        // Bits 11-23 clear in every lane: all four take the plain fog colour.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(z, fogBits), zero)) == 0xFFFF) {
            store4(dst + i, c);
            continue;
        }
        // Lanes differ, so each is decided alone: depth 0x0800 uses entry 1, while 0x10000 keeps
        // its pixel.
        for (int j = i; j < i + 4; ++j) {
            const std::uint32_t e = depth[j];
            if ((e & 0x00FF0000u) == 0)
                dst[j] = fogTable[(e >> 11) & 31](colour, dst[j]);
        }
    }
    for (; i < count; ++i) {
        const std::uint32_t e = depth[i];
        if ((e & 0x00FF0000u) == 0)
            dst[i] = fogTable[(e >> 11) & 31](colour, dst[i]);
    }
}

void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count) {
    int i = 0;
    // Head up to a 16-byte boundary, then aligned 64-byte passes.
    while (i < count && (reinterpret_cast<std::uintptr_t>(dst + i) & 15) != 0)
        dst[i++] = value;
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    // These stores fault off a 16-byte boundary, which the head loop rules out. With dst 8 bytes
    // past a boundary and count 23, the head writes 2 pixels, this loop 16, the next 4 and the
    // last 1. A dst that is not 4-byte aligned never reaches a boundary, so the head loop fills
    // the whole span.
    for (; i + 16 <= count; i += 16) {
        auto* p = reinterpret_cast<__m128i*>(dst + i);
        _mm_store_si128(p, v);
        _mm_store_si128(p + 1, v);
        _mm_store_si128(p + 2, v);
        _mm_store_si128(p + 3, v);
    }
    // Still aligned, since i has moved only in multiples of four pixels since the head.
    for (; i + 4 <= count; i += 4)
        _mm_store_si128(reinterpret_cast<__m128i*>(dst + i), v);
    for (; i < count; ++i)
        dst[i] = value;
}

// The C library's copy is already the widest the processor offers; memmove
// keeps an overlapping blit within one layer well defined.
void spanCopyBytes(void* dst, const void* src, int byteCount) {
    // Keeps a negative count from turning into a huge size_t length.
    if (byteCount > 0)
        std::memmove(dst, src, static_cast<std::size_t>(byteCount));
}

void spanAddSaturate(void* dst, const void* src, int byteCount) {
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    // The saturating add clamps each byte at 255 with no carry into its neighbour; the kernel
    // returns how many bytes are done.
    int i = kernels::bytePacks<Bytes16>(d, s, byteCount,
                                        [](__m128i a, __m128i b) { return _mm_adds_epu8(a, b); });
    // The operands promote to int, so the comparison sees the true sum, up to 510.
    for (; i < byteCount; ++i)
        d[i] = static_cast<std::uint8_t>(d[i] + s[i] > 255 ? 255 : d[i] + s[i]);
}

void spanSubSaturate(void* dst, const void* src, int byteCount) {
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    // Operand order matters for subtraction: a must be the dst bytes for the packs to agree with
    // the d[i] - s[i] of the tail.
    int i = kernels::bytePacks<Bytes16>(d, s, byteCount,
                                        [](__m128i a, __m128i b) { return _mm_subs_epu8(a, b); });
    for (; i < byteCount; ++i)
        d[i] = static_cast<std::uint8_t>(d[i] < s[i] ? 0 : d[i] - s[i]);
}

void spanExpandPalette(std::uint32_t* dst, const std::uint8_t* src, const Palette& palette,
                       int count) {
    const std::uint32_t* table = palette.entries;
    int i = 0;
    // Eight indices per 64-bit load, four lookups per vector store.
    for (; i + 8 <= count; i += 8) {
        std::uint64_t idx;
        // memcpy permits any alignment of src and reads exactly the eight indices the loop
        // condition guarantees. On little-endian x86 src[i] lands in the low byte.
        std::memcpy(&idx, src + i, 8);
        // setr puts its first argument in the lowest lane, so table[src[i]] is stored at dst[i]
        // and pixel order is kept.
        const __m128i lo = _mm_setr_epi32(
            static_cast<int>(table[idx & 255]), static_cast<int>(table[(idx >> 8) & 255]),
            static_cast<int>(table[(idx >> 16) & 255]), static_cast<int>(table[(idx >> 24) & 255]));
        // The last index needs no mask because shifting by 56 leaves only eight bits.
        const __m128i hi = _mm_setr_epi32(
            static_cast<int>(table[(idx >> 32) & 255]), static_cast<int>(table[(idx >> 40) & 255]),
            static_cast<int>(table[(idx >> 48) & 255]), static_cast<int>(table[idx >> 56]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), hi);
    }
    for (; i < count; ++i)
        dst[i] = table[src[i]];
}

}  // namespace halvane::sse2
