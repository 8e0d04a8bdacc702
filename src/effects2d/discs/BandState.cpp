/*
 * Paints a vertical band with two waving edges. computeEdges stores both edges for each row as
 * fractions of the width, and fillRows turns them into columns and fills three runs per row, so
 * computeEdges has to run first for each new time. The rows are taken as contiguous, width pixels
 * apart.
 */
#include "effects2d/discs/BandState.h"

#include <algorithm>
#include <cmath>

#include "pixels/SpanOps.h"

namespace halvane {

BandState::BandState(int w, int h, std::uint32_t c1, std::uint32_t c2)
    : width(w),
      height(h),
      colour1(c1),
      colour2(c2),
      colour1Again(c1),
      left(static_cast<std::size_t>(h)),
      right(static_cast<std::size_t>(h)) {}

void BandState::computeEdges(float t) {
    // Weight that swings between 0 and 1 and trades the two waves between the edges: at 1 the left
    // edge follows a and the right b, at 0 the reverse.
    const float m = std::clamp((std::sin(t) + 1.0f) * 0.5f, 0.0f, 1.0f);
    for (int y = 0; y < height; ++y) {
        const float fy = static_cast<float>(y);
        const float a = std::cos(fy * freqA + t) * ampA;
        const float b = std::sin(fy * freqB + 0.8f * t) * ampB;
        // For t = 0 and y = 0, m is 0.5, a is 0.05 and b is 0, so left is 0.225 and right 0.625;
        // on a row of 100 pixels the band covers columns 22 to 61.
        left[static_cast<std::size_t>(y)] = a * m + (1.0f - m) * b + offsetA;
        right[static_cast<std::size_t>(y)] = b * m + (1.0f - m) * a + offsetB;
    }
}

void BandState::fillRows(std::uint32_t* pixels) const {
    const float w = static_cast<float>(width);
    // trunc(width * edge), kept within the row (a NaN edge gives column 0).
    auto column = [&](float edge) {
        const float v = w * edge;
        if (!(v > 0.0f)) {
            return 0;
        }
        // Compared before the cast, so an edge beyond the row, even an infinite one, ends at width
        // and is not converted to int.
        return v >= w ? width : static_cast<int>(v);
    };
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        const int x1 = column(left[static_cast<std::size_t>(y)]);
        const int x2 = column(right[static_cast<std::size_t>(y)]);
        spanFillDword(row, colour1, x1);
        // Where the edges meet or cross, the band is left out; the last fill then starts at x2 and
        // repaints the overlap in the same colour.
        if (x2 > x1) {
            spanFillDword(row + x1, colour2, x2 - x1);
        }
        spanFillDword(row + x2, colour1Again, width - x2);
    }
}

}  // namespace halvane
