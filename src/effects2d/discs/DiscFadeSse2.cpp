/*
 * Fades pixels with SSE2, holding the channels of one pixel in a single register. The colour is
 * put into lanes once per call, then each weight is broadcast and its pixel blended and stored.
 * Pixels are handled in sequence, so an entry that repeats a position blends over the earlier
 * result.
 */
#include "effects2d/discs/DiscFade.h"

#include <emmintrin.h>

#include <cstddef>

namespace halvane::sse2 {

namespace {

// colour = (blue, green, red, 0) as four floats, lane 0 first: the pixel's
// channels widened to the same lanes, blended, truncated and packed back.
inline std::uint32_t fadePixel(std::uint32_t d, float f, __m128 colour) {
    const __m128i zero = _mm_setzero_si128();
    __m128i px = _mm_cvtsi32_si128(static_cast<int>(d));
    // Interleaving with zero twice widens the bytes to 16 and then 32 bits, leaving blue in lane
    // 0.
    px = _mm_unpacklo_epi16(_mm_unpacklo_epi8(px, zero), zero);
    const __m128 vf = _mm_set1_ps(f);
    const __m128 vg = _mm_set1_ps(1.0f - f);
    const __m128 v = _mm_add_ps(_mm_mul_ps(vf, colour), _mm_mul_ps(vg, _mm_cvtepi32_ps(px)));
    __m128i i = _mm_cvttps_epi32(v);
    // The two saturating packs do the work of the scalar clamp: 300 ends as 255 and -5 as 0.
    i = _mm_packs_epi32(i, i);
    i = _mm_packus_epi16(i, i);
    // The alpha lane still holds (1 - f) times the old alpha, so the mask clears it.
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(i)) & 0x00FFFFFFu;
}

inline __m128 lanesOf(const FadeColour& colour) {
    return _mm_setr_ps(colour.blue, colour.green, colour.red, 0.0f);
}

}  // namespace

void fadeAtOffsets(std::uint32_t* centre, const std::int32_t* offsets, const float* weights,
                   int count, const FadeColour& colour) {
    const __m128 c = lanesOf(colour);
    for (int k = 0; k < count; ++k) {
        std::uint32_t& d = centre[offsets[k]];
        d = fadePixel(d, weights[k], c);
    }
}

void fadeAtPoints(const PixelView32& layer, int x, int y, const std::int32_t* dx,
                  const std::int32_t* dy, const float* weights, int count,
                  const FadeColour& colour) {
    const __m128 c = lanesOf(colour);
    std::uint32_t* pixels = layer.pixels;
    const int width = layer.width;
    const int height = layer.height;
    const std::ptrdiff_t stride = layer.stride;
    for (int k = 0; k < count; ++k) {
        const int px = x + dx[k];
        const int py = y + dy[k];
        if (static_cast<unsigned>(px) < static_cast<unsigned>(width) &&
            static_cast<unsigned>(py) < static_cast<unsigned>(height)) {
            std::uint32_t& d = pixels[py * stride + px];
            d = fadePixel(d, weights[k], c);
        }
    }
}

}  // namespace halvane::sse2
