#include "effects2d/filters/KernelFilters.h"

#include <emmintrin.h>

#include <cstdlib>

#include "pixels/SpanOps.h"

namespace halvane {

namespace {

bool overlaps(const std::uint32_t* a, const std::uint32_t* b, std::size_t count) {
    return a < b + count && b < a + count;
}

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

// Each of red, green and blue differs by at most 25.
inline bool similar(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 25) {
            return false;
        }
    }
    return true;
}

// All lanes set where the two pixels are similar.
inline __m128i similar4(__m128i a, __m128i b) {
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
    const __m128i limit = _mm_set1_epi8(25);
    __m128i close = _mm_cmpeq_epi8(_mm_max_epu8(diff, limit), limit);
    close = _mm_or_si128(close, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    return _mm_cmpeq_epi32(close, _mm_set1_epi32(-1));
}

// L similar to U but not to both D and R, and the three mirrored tests.
inline bool onStep(std::uint32_t l, std::uint32_t r, std::uint32_t u, std::uint32_t d) {
    const bool lu = similar(l, u), ld = similar(l, d), lr = similar(l, r);
    const bool ru = similar(r, u), rd = similar(r, d);
    return (lu && !(ld && lr)) || (ld && !(lu && lr)) || (ru && !(rd && lr)) || (rd && !(ru && lr));
}

inline __m128i onStep4(__m128i l, __m128i r, __m128i u, __m128i d) {
    const __m128i lu = similar4(l, u), ld = similar4(l, d), lr = similar4(l, r);
    const __m128i ru = similar4(r, u), rd = similar4(r, d);
    __m128i step = _mm_andnot_si128(_mm_and_si128(ld, lr), lu);
    step = _mm_or_si128(step, _mm_andnot_si128(_mm_and_si128(lu, lr), ld));
    step = _mm_or_si128(step, _mm_andnot_si128(_mm_and_si128(rd, lr), ru));
    return _mm_or_si128(step, _mm_andnot_si128(_mm_and_si128(ru, lr), rd));
}

void clearBorderRows(std::uint32_t* target, int width, int height) {
    spanFillDword(target, 0, width);
    spanFillDword(target + static_cast<std::ptrdiff_t>(height - 1) * width, 0, width);
}

}  // namespace

void kernelBlurScalar(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    for (int y = 1; y < height - 1; ++y) {
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 1; x < width - 1; ++x) {
            averageNeighbours4(target + row + x, source + row + x, width);
        }
    }
}

void kernelBlur(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (overlaps(target, source, count)) {
        kernelBlurScalar(target, source, width, height);
        return;
    }
    for (int y = 1; y < height - 1; ++y) {
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * width;
        int x = 1;
        for (; x + 4 <= width - 1; x += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + row + x),
                             average4(source + row + x, width));
        }
        for (; x < width - 1; ++x) {
            averageNeighbours4(target + row + x, source + row + x, width);
        }
    }
}

void antialiasEdgesScalar(std::uint32_t* target, const std::uint32_t* source, int width,
                          int height) {
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(height - 1) * width;
    for (std::ptrdiff_t i = width; i < end; ++i) {
        const std::uint32_t* c = source + i;
        if (onStep(c[-1], c[1], c[-width], c[width])) {
            averageNeighbours4(target + i, c, width);
        } else {
            target[i] = *c;
        }
    }
    clearBorderRows(target, width, height);
}

void antialiasEdges(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (overlaps(target, source, count)) {
        antialiasEdgesScalar(target, source, width, height);
        return;
    }
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(height - 1) * width;
    std::ptrdiff_t i = width;
    for (; i + 4 <= end; i += 4) {
        const std::uint32_t* c = source + i;
        const __m128i step = onStep4(load(c - 1), load(c + 1), load(c - width), load(c + width));
        const __m128i blurred = average4(c, width);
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

}  // namespace halvane
