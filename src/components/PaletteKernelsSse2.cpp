#include "components/PaletteKernelsSse2.h"

#include <emmintrin.h>

#include <cstdint>

namespace halvane::sse2 {

namespace {

// One pixel's four channels (B, G, R, A lanes) blended; the same float
// operations as blendChannels, so the results agree bit for bit.
inline __m128i blendLanes(__m128i a, __m128i b, __m128 f) {
    const __m128 fa = _mm_cvtepi32_ps(a);
    const __m128 fb = _mm_cvtepi32_ps(b);
    const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(fb, fa), f), fa);
    return _mm_and_si128(_mm_cvttps_epi32(v), _mm_set1_epi32(0xFF));
}

}  // namespace

void blendPaletteEntries(Palette& dst, const Palette& a, const Palette& b, float f) {
    const __m128 factor = _mm_set1_ps(f);
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
    for (int k = 0; k < Palette::kSize; k += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.entries + k));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.entries + k));
        const __m128i aLo = _mm_unpacklo_epi8(pa, zero);
        const __m128i aHi = _mm_unpackhi_epi8(pa, zero);
        const __m128i bLo = _mm_unpacklo_epi8(pb, zero);
        const __m128i bHi = _mm_unpackhi_epi8(pb, zero);
        const __m128i r0 =
            blendLanes(_mm_unpacklo_epi16(aLo, zero), _mm_unpacklo_epi16(bLo, zero), factor);
        const __m128i r1 =
            blendLanes(_mm_unpackhi_epi16(aLo, zero), _mm_unpackhi_epi16(bLo, zero), factor);
        const __m128i r2 =
            blendLanes(_mm_unpacklo_epi16(aHi, zero), _mm_unpacklo_epi16(bHi, zero), factor);
        const __m128i r3 =
            blendLanes(_mm_unpackhi_epi16(aHi, zero), _mm_unpackhi_epi16(bHi, zero), factor);
        // Lanes hold 0-255, so the saturating packs keep them as they are.
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(r0, r1), _mm_packs_epi32(r2, r3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst.entries + k),
                         _mm_and_si128(packed, colourMask));
    }
}

}  // namespace halvane::sse2
