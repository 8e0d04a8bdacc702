#pragma once

// Four packed 0xAARRGGBB pixels in one SSE2 register, with the 32-bit lane
// operators that the pixel operations of PixelOps.h use and the load, store
// and broadcast of the pack loops of SpanKernels.h. For files built for the
// SSE2 baseline only: a file compiled for a wider instruction set defines its
// own pack type, so that none of its code can stand in for these inline
// functions. Internal to each file that includes it, as the pack types of the
// wider variants are, so the loops built on it inline as they would on a
// file's own type.

#include <emmintrin.h>

#include <cstdint>

namespace halvane::sse2 {
namespace {

struct Pixels4 {
    static constexpr int kLanes = 4;
    __m128i v;

    static Pixels4 load(const std::uint32_t* p) {
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
    }
    static void store(std::uint32_t* p, Pixels4 x) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x.v);
    }
    static Pixels4 broadcast(std::uint32_t x) { return {_mm_set1_epi32(static_cast<int>(x))}; }
};
inline Pixels4 operator&(Pixels4 a, std::uint32_t mask) {
    return {_mm_and_si128(a.v, _mm_set1_epi32(static_cast<int>(mask)))};
}
inline Pixels4 operator&(Pixels4 a, Pixels4 b) {
    return {_mm_and_si128(a.v, b.v)};
}
inline Pixels4 operator|(Pixels4 a, Pixels4 b) {
    return {_mm_or_si128(a.v, b.v)};
}
inline Pixels4 operator~(Pixels4 a) {
    return {_mm_xor_si128(a.v, _mm_set1_epi32(-1))};
}
inline Pixels4 operator>>(Pixels4 a, int k) {
    return {_mm_srli_epi32(a.v, k)};
}
inline Pixels4 operator+(Pixels4 a, Pixels4 b) {
    return {_mm_add_epi32(a.v, b.v)};
}
inline Pixels4 operator-(Pixels4 a, Pixels4 b) {
    return {_mm_sub_epi32(a.v, b.v)};
}

}  // namespace
}  // namespace halvane::sse2
