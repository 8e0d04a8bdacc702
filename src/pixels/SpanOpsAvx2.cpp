#include "pixels/SpanOpsAvx2.h"

#include <immintrin.h>

#include <array>
#include <cstring>
#include <utility>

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

    static Pixels8 load(const std::uint32_t* p) {
        return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
    }
    static void store(std::uint32_t* p, Pixels8 x) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x.v);
    }
    static Pixels8 broadcast(std::uint32_t x) { return {_mm256_set1_epi32(static_cast<int>(x))}; }
};
inline Pixels8 operator&(Pixels8 a, std::uint32_t mask) {
    return {_mm256_and_si256(a.v, _mm256_set1_epi32(static_cast<int>(mask)))};
}
inline Pixels8 operator&(Pixels8 a, Pixels8 b) {
    return {_mm256_and_si256(a.v, b.v)};
}
inline Pixels8 operator|(Pixels8 a, Pixels8 b) {
    return {_mm256_or_si256(a.v, b.v)};
}
inline Pixels8 operator~(Pixels8 a) {
    return {_mm256_xor_si256(a.v, _mm256_set1_epi32(-1))};
}
inline Pixels8 operator>>(Pixels8 a, int k) {
    return {_mm256_srli_epi32(a.v, k)};
}
inline Pixels8 operator+(Pixels8 a, Pixels8 b) {
    return {_mm256_add_epi32(a.v, b.v)};
}
inline Pixels8 operator-(Pixels8 a, Pixels8 b) {
    return {_mm256_sub_epi32(a.v, b.v)};
}

struct Bytes32 {
    static constexpr int kBytes = 32;
    static __m256i load(const std::uint8_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void store(std::uint8_t* p, __m256i x) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
    }
};

using RowFn = void (*)(std::uint32_t*, const std::uint32_t*, int);
using ConstantFn = void (*)(std::uint32_t*, std::uint32_t, int);

template <int M>
void blendRowMode(std::uint32_t* dst, const std::uint32_t* src, int count) {
    if constexpr (M == 0) {
        (void)dst, (void)src, (void)count;
    } else if constexpr (M == 32) {
        if (count > 0)
            std::memmove(dst, src, static_cast<std::size_t>(count) * 4);
    } else {
        const int done = kernels::blendRowPacks<Pixels8>(dst, src, count, kernels::ModeOp<M>{});
        sse2::spanBlendRow(dst + done, src + done, count - done, M);
    }
}

template <int M>
void blendConstantMode(std::uint32_t* dst, std::uint32_t colour, int count) {
    if constexpr (M == 0) {
        (void)dst, (void)colour, (void)count;
    } else if constexpr (M == 32) {
        spanFillDword(dst, colour, count);
    } else {
        const int done =
            kernels::blendConstantPacks<Pixels8>(dst, colour, count, kernels::ModeOp<M>{});
        sse2::spanBlendConstant(dst + done, colour, count - done, M);
    }
}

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

}  // namespace

void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count) {
    int i = 0;
    // Head up to a 32-byte boundary, then aligned 128-byte passes.
    while (i < count && (reinterpret_cast<std::uintptr_t>(dst + i) & 31) != 0)
        dst[i++] = value;
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    for (; i + 32 <= count; i += 32) {
        auto* p = reinterpret_cast<__m256i*>(dst + i);
        _mm256_store_si256(p, v);
        _mm256_store_si256(p + 1, v);
        _mm256_store_si256(p + 2, v);
        _mm256_store_si256(p + 3, v);
    }
    for (; i + 8 <= count; i += 8)
        _mm256_store_si256(reinterpret_cast<__m256i*>(dst + i), v);
    for (; i < count; ++i)
        dst[i] = value;
}

void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int validMode) {
    kConstantTable[validMode](dst, colour, count);
}

void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int validMode) {
    kRowTable[validMode](dst, src, count);
}

void spanAddSaturate(void* dst, const void* src, int byteCount) {
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    const int done = kernels::bytePacks<Bytes32>(
        d, s, byteCount, [](__m256i a, __m256i b) { return _mm256_adds_epu8(a, b); });
    sse2::spanAddSaturate(d + done, s + done, byteCount - done);
}

void spanSubSaturate(void* dst, const void* src, int byteCount) {
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    const int done = kernels::bytePacks<Bytes32>(
        d, s, byteCount, [](__m256i a, __m256i b) { return _mm256_subs_epu8(a, b); });
    sse2::spanSubSaturate(d + done, s + done, byteCount - done);
}

}  // namespace halvane::avx2
