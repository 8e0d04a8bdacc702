/*
 * Computes the blur and the contrast-step smoothing on groups of four pixels, then finishes what
 * is left with the one-pixel helpers, so both paths have to follow the same arithmetic. The tests
 * yield lane masks of all ones or all zeros, which select between blurred and copied pixels
 * without a branch. Every group is loaded from the source before its store, and a later group also
 * reads neighbours of earlier ones, so the layers must be separate.
 */
#include "effects2d/filters/KernelFilters.h"

#include <emmintrin.h>

#include <cstddef>

#include "effects2d/filters/EdgeStep.h"

namespace halvane::sse2 {

using edgestep::clearBorderRows;
using edgestep::onStep;

namespace {

// Unaligned load, needed because the neighbours at s - 1 and s + 1 cannot both sit on a 16-byte
// boundary.
inline __m128i load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Four averageNeighbours4 at once.
inline __m128i average4(const std::uint32_t* s, int width) {
    const __m128i mask = _mm_set1_epi32(0xFCFCFC);
    __m128i sum = _mm_and_si128(load(s - width), mask);
    sum = _mm_add_epi32(sum, _mm_and_si128(load(s - 1), mask));
    sum = _mm_add_epi32(sum, _mm_and_si128(load(s + 1), mask));
    sum = _mm_add_epi32(sum, _mm_and_si128(load(s + width), mask));
    return _mm_srli_epi32(sum, 2);
}

// All lanes set where the two pixels are similar.
inline __m128i similar4(__m128i a, __m128i b) {
    // Saturating subtraction gives 0 on the side that would go negative, so the OR is the absolute
    // difference: 10 and 30 give 0 | 20 = 20.
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
    const __m128i limit = _mm_set1_epi8(25);
    // Unsigned "diff <= 25" by way of max, as SSE2 compares bytes for order only as signed: 20
    // becomes 25 and matches, 26 stays 26 and does not.
    __m128i close = _mm_cmpeq_epi8(_mm_max_epu8(diff, limit), limit);
    // The top byte is forced to match, so only the three colour channels decide; the compare below
    // then needs all four bytes of a lane set.
    close = _mm_or_si128(close, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    return _mm_cmpeq_epi32(close, _mm_set1_epi32(-1));
}

// Each term reads: this side is similar to one vertical neighbour, but not to both the other
// vertical neighbour and the opposite side. Any of the four terms marks the lane.
inline __m128i onStep4(__m128i l, __m128i r, __m128i u, __m128i d) {
    const __m128i lu = similar4(l, u), ld = similar4(l, d), lr = similar4(l, r);
    const __m128i ru = similar4(r, u), rd = similar4(r, d);
    __m128i step = _mm_andnot_si128(_mm_and_si128(ld, lr), lu);
    step = _mm_or_si128(step, _mm_andnot_si128(_mm_and_si128(lu, lr), ld));
    step = _mm_or_si128(step, _mm_andnot_si128(_mm_and_si128(rd, lr), ru));
    return _mm_or_si128(step, _mm_andnot_si128(_mm_and_si128(ru, lr), rd));
}

}  // namespace

void kernelBlur(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    for (int y = 1; y < height - 1; ++y) {
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * width;
        int x = 1;
        // A group must end before the last column. For width 12 the groups start at 1 and 5, and
        // columns 9 and 10 go to the loop below.
        for (; x + 4 <= width - 1; x += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + row + x),
                             average4(source + row + x, width));
        }
        for (; x < width - 1; ++x) {
            averageNeighbours4(target + row + x, source + row + x, width);
        }
    }
}

void antialiasEdges(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(height - 1) * width;
    std::ptrdiff_t i = width;
    for (; i + 4 <= end; i += 4) {
        const std::uint32_t* c = source + i;
        const __m128i step = onStep4(load(c - 1), load(c + 1), load(c - width), load(c + width));
        const __m128i blurred = average4(c, width);
        // Takes the blurred pixel where the lane is all ones and the source pixel where it is all
        // zeros.
        const __m128i out =
            _mm_or_si128(_mm_and_si128(step, blurred), _mm_andnot_si128(step, load(c)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
    }
    for (; i < end; ++i) {
        const std::uint32_t* c = source + i;
        if (onStep(c[-1], c[1], c[-width], c[width])) {
            averageNeighbours4(target + i, c, width);
        } else {
            target[i] = *c;
        }
    }
    clearBorderRows(target, width, height);
}

}  // namespace halvane::sse2
