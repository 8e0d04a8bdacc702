/*
 * Picks a random set of rows at intervals and draws lines of colour on them, broken into runs by
 * random gaps and lengths. Call update before draw: it sets the row flags and the seed from which
 * drawRowLine continues. Until the first update no row is flagged.
 */
#include "effects2d/noise/LineFlicker.h"

#include <algorithm>

#include "pixels/Layer.h"
#include "pixels/NoiseSource.h"
#include "pixels/SpanOps.h"

namespace halvane {

LineFlicker::LineFlicker(int w, int h, std::uint32_t c)
    : width(w),
      height(h),
      colour(c),
      minimumLength(w),
      maximumLength(w),
      rowFlags(static_cast<std::size_t>(std::max(w, h))) {}

void LineFlicker::update(float t) {
    if (t - lastTime < period) {
        return;
    }
    lastTime = t;
    // The seed comes from the time alone, so the same t picks the same rows.
    seed = static_cast<std::uint32_t>(Layer::truncateToInt(t * 32767.0));
    for (std::uint8_t& flag : rowFlags) {
        seed = nextRandom(seed);
        // The scaled seed is compared with threshold out of 32767: 3276 flags about a tenth of the
        // rows.
        flag = ((seed * 32767u) >> 16) < static_cast<std::uint32_t>(threshold) ? 1 : 0;
    }
}

void LineFlicker::drawRowLine(std::uint32_t* row) {
    int x = 0;
    while (x < width) {
        const std::uint32_t s1 = nextRandom(seed);
        const std::uint32_t s2 = nextRandom(s1);
        seed = s2;
        // s1 / 65536 of the gap range is added to the minimum. With the default gaps of 0 and
        // lengths equal to the width, one run covers the row.
        const int gap =
            static_cast<int>((static_cast<long long>(maximumGap - minimumGap) * s1) >> 16) +
            minimumGap;
        int length =
            static_cast<int>((static_cast<long long>(maximumLength - minimumLength) * s2) >> 16) +
            minimumLength;
        if (gap <= 0 && length <= 0) {
            return;  // would never move on
        }
        x += std::max(gap, 0);
        if (x >= width) {
            return;
        }
        length = std::min(length, width - x);
        spanFill(row + x, colour, length, mode);
        // Either gap or length is above 0 here, so x grows on every pass and the loop ends.
        x += std::max(length, 0);
    }
}

void LineFlicker::draw(std::uint32_t* target) {
    for (int y = 0; y < height; ++y) {
        if (rowFlags[static_cast<std::size_t>(y)] != 0) {
            drawRowLine(target + static_cast<std::ptrdiff_t>(y) * width);
        }
    }
}

}  // namespace halvane
