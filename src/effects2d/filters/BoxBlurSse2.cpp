/*
 * Slides the wrapping window with the channel sums of a pixel side by side in 16-bit lanes, and
 * averages them with a multiply and a shift where the scalar code looks up a table. The row pass
 * moves one pixel at a time; the column pass goes row by row and keeps the sums of all columns in
 * the state between rows. Both write the average before they move the window on. Multiplier and
 * shift come from the state, so the radius must be set before a pass.
 */
#include "effects2d/filters/BoxBlur.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>

namespace halvane::sse2 {

namespace {

// Four 16-bit channel lanes of one pixel (low 64 bits).
inline __m128i lanesOf(std::uint32_t p) {
    // Interleaving with zero bytes widens each channel: 0x00102030 becomes the lanes 0x30, 0x20,
    // 0x10, 0.
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}

// Channel sums to 0x00RRGGBB pixels: the exact k / 2n of every lane.
inline __m128i divideLanes(__m128i sums, __m128i multiplier, __m128i shift) {
    // The multiplier is an unsigned 16-bit value, so the high multiply must be the unsigned one; a
    // signed one would read values from 32768 up as negative.
    return _mm_srl_epi16(_mm_mulhi_epu16(sums, multiplier), shift);
}

}  // namespace

void blurRows(const BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
              int sourceWidth) {
    const int n = state.radius, w = state.width, height = state.height;
    // The first stretch below reads x + n unwrapped for x up to n - 1, which stays inside the row
    // only while 2n <= w.
    if (2 * n > w) {
        scalar::blurRows(state, target, source, sourceWidth);
        return;
    }
    // The cast only passes the bits on; divideLanes treats them as unsigned again.
    const __m128i multiplier = _mm_set1_epi16(static_cast<short>(state.divisorMultiplier));
    // The shift instruction takes its count from a vector register, not from an integer.
    const __m128i shift = _mm_cvtsi32_si128(state.divisorShift);
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = source + static_cast<std::ptrdiff_t>(y) * sourceWidth;
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * w;
        __m128i sums = zero;
        // Each row starts from zero and gathers the window of x = 0, its first and last n pixels.
        for (int x = 0; x < n; ++x) {
            sums = _mm_add_epi16(sums, _mm_add_epi16(lanesOf(in[x]), lanesOf(in[w - n + x])));
        }
        // The same order as the scalar pass: write x, then read x + n and x - n.
        auto step = [&](int x, int entering, int leaving) {
            // Quotients are at most 255, so the saturating pack only narrows them and clamps
            // nothing.
            const __m128i q = _mm_packus_epi16(divideLanes(sums, multiplier, shift), zero);
            // The fourth lane holds the average of the source's top bytes; the mask drops it so
            // the result equals the scalar pixel.
            out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(q)) & 0x00FFFFFFu;
            // Adding first takes a lane to at most 510 * 64 + 255 = 32895, which still fits 16
            // bits.
            sums = _mm_sub_epi16(_mm_add_epi16(sums, lanesOf(in[entering])), lanesOf(in[leaving]));
        };
        int x = 0;
        // For w 8 and n 2 the three loops cover x = 0 .. 1, 2 .. 5 and 6 .. 7, and the middle one
        // needs no wrapped index.
        for (; x < n; ++x) {
            step(x, x + n, w - n + x);
        }
        for (; x < w - n; ++x) {
            step(x, x + n, x - n);
        }
        for (; x < w; ++x) {
            step(x, x + n - w, x - n);
        }
    }
}

void blurColumns(BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
                 int sourceWidth) {
    const int n = state.radius, w = state.width, h = state.height;
    // The scalar pass tests the same condition, so it takes its column-by-column route here.
    if (2 * n > h) {
        scalar::blurColumns(state, target, source, sourceWidth);
        return;
    }
    const __m128i multiplier = _mm_set1_epi16(static_cast<short>(state.divisorMultiplier));
    const __m128i shift = _mm_cvtsi32_si128(state.divisorShift);
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
    std::uint16_t* sums = state.laneSums.get();
    auto row = [&](int y) { return source + static_cast<std::ptrdiff_t>(y) * sourceWidth; };
    // Columns that fill whole groups of four: w 10 gives 8 and leaves two for the single-column
    // loops.
    const int wide = w & ~3;
    std::fill(sums, sums + 4 * static_cast<std::ptrdiff_t>(w), std::uint16_t{0});
    for (int j = 0; j < n; ++j) {
        for (const int y : {j, h - n + j}) {
            const std::uint32_t* in = row(y);
            int x = 0;
            for (; x < wide; x += 4) {
                // Four columns take two vectors: x and x + 1 in the first, x + 2 and x + 3 in the
                // second, just as the two unpacks split the pixels.
                __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * x);
                const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
                _mm_storeu_si128(s, _mm_add_epi16(_mm_loadu_si128(s), _mm_unpacklo_epi8(p, zero)));
                _mm_storeu_si128(s + 1,
                                 _mm_add_epi16(_mm_loadu_si128(s + 1), _mm_unpackhi_epi8(p, zero)));
            }
            for (; x < w; ++x) {
                __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * x);
                // The half-vector load and store touch only this column's four lanes; a full store
                // at the last column would go past the 4w lanes in use.
                _mm_storel_epi64(s, _mm_add_epi16(_mm_loadl_epi64(s), lanesOf(in[x])));
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        // A single wrap is enough because 2n <= h keeps both rows within one height of the image.
        const std::uint32_t* add = row(y + n < h ? y + n : y + n - h);
        const std::uint32_t* sub = row(y - n >= 0 ? y - n : y - n + h);
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * w;
        int x = 0;
        for (; x < wide; x += 4) {
            __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * x);
            __m128i lo = _mm_loadu_si128(s);
            __m128i hi = _mm_loadu_si128(s + 1);
            // Packing lo before hi keeps the four pixels in column order.
            const __m128i q = _mm_packus_epi16(divideLanes(lo, multiplier, shift),
                                               divideLanes(hi, multiplier, shift));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_and_si128(q, colourMask));
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + x));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sub + x));
            // lo and hi move on to the window of y + 1 only now that the pixels of row y are taken
            // from them.
            lo = _mm_sub_epi16(_mm_add_epi16(lo, _mm_unpacklo_epi8(a, zero)),
                               _mm_unpacklo_epi8(d, zero));
            hi = _mm_sub_epi16(_mm_add_epi16(hi, _mm_unpackhi_epi8(a, zero)),
                               _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(s, lo);
            _mm_storeu_si128(s + 1, hi);
        }
        // Up to three remaining columns go through the same steps on half vectors.
        for (; x < w; ++x) {
            __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * x);
            __m128i lanes = _mm_loadl_epi64(s);
            const __m128i q = _mm_packus_epi16(divideLanes(lanes, multiplier, shift), zero);
            out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(q)) & 0x00FFFFFFu;
            lanes = _mm_sub_epi16(_mm_add_epi16(lanes, lanesOf(add[x])), lanesOf(sub[x]));
            _mm_storel_epi64(s, lanes);
        }
    }
}

}  // namespace halvane::sse2
