#include "sound/SampleOps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvane::sse2 {

#if defined(__SSE2__)

void applyGain(std::int16_t* samples, std::size_t count, int gainQ15) {
    if (gainQ15 >= 32768) {
        return;
    }
    // 16 x 16 -> 32-bit products from the low and high halves, then >> 15.
    const __m128i gain = _mm_set1_epi16(static_cast<short>(gainQ15));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
        __m128i lo = _mm_mullo_epi16(s, gain);
        __m128i hi = _mm_mulhi_epi16(s, gain);
        __m128i p0 = _mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 15);
        __m128i p1 = _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 15);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + i), _mm_packs_epi32(p0, p1));
    }
    applyGainScalar(samples + i, count - i, gainQ15);
}

void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epi16(a, b));
    }
    mixSaturateScalar(dst + i, src + i, count - i);
}

#else

void applyGain(std::int16_t* samples, std::size_t count, int gainQ15) {
    applyGainScalar(samples, count, gainQ15);
}

void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count) {
    mixSaturateScalar(dst, src, count);
}

#endif

}  // namespace halvane::sse2
