#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace halvane {

// The soft-edge blend of the disc and ring shapes: each colour channel
// becomes trunc(f * colour + (1 - f) * pixel), alpha byte 0. Computed in
// 32-bit floats; the SSE2 form gives the same bits as the scalar reference.

inline std::uint32_t fadePixelScalar(std::uint32_t d, float f, float red, float green, float blue) {
    const float g = 1.0f - f;
    auto channel = [&](float c, int shift) {
        const float v = f * c + g * static_cast<float>((d >> shift) & 0xFF);
        int i = static_cast<int>(v);
        i = i < 0 ? 0 : (i > 255 ? 255 : i);
        return static_cast<std::uint32_t>(i) << shift;
    };
    return channel(red, 16) | channel(green, 8) | channel(blue, 0);
}

// colour = (blue, green, red, 0) as four floats, lane 0 first.
inline std::uint32_t fadePixelSse2(std::uint32_t d, float f, __m128 colour) {
    const __m128i zero = _mm_setzero_si128();
    __m128i px = _mm_cvtsi32_si128(static_cast<int>(d));
    px = _mm_unpacklo_epi16(_mm_unpacklo_epi8(px, zero), zero);
    const __m128 vf = _mm_set1_ps(f);
    const __m128 vg = _mm_set1_ps(1.0f - f);
    const __m128 v = _mm_add_ps(_mm_mul_ps(vf, colour), _mm_mul_ps(vg, _mm_cvtepi32_ps(px)));
    __m128i i = _mm_cvttps_epi32(v);
    i = _mm_packs_epi32(i, i);
    i = _mm_packus_epi16(i, i);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(i)) & 0x00FFFFFFu;
}

}  // namespace halvane
