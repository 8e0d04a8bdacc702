/*
 * Centres a source layer on a target and copies its visible rows, each moved sideways by its own
 * offset. setSource must come first because the visible range depends on the source size, then
 * generate fills the offsets and draw uses them. The table is indexed from the first visible row,
 * not from source row 0, in both the generators and draw.
 */
#include "effects2d/noise/RowShifter.h"

#include <algorithm>
#include <cmath>

#include "effects2d/noise/FreshNoise.h"
#include "pixels/SpanOps.h"

namespace halvane {

RowShifter::RowShifter(int w, int h) : width(w), height(h), offsets(static_cast<std::size_t>(h)) {}

void RowShifter::setSource(const Layer32bpp& source) {
    sourcePixels = source.pixels32();
    sourceWidth = source.width;
    sourceHeight = source.height;
    centreX = 0.0f;
    centreY = 0.0f;
}

int RowShifter::firstRow() const {
    return std::max(0, -top());
}

// For a target 100 rows high and a source of 140, top() is -20, so rows 20 to 119 are visible. The
// count never exceeds the target height, which is the size of the offset table.
int RowShifter::endRow() const {
    return sourceHeight + top() > height ? height - top() : sourceHeight;
}

void RowShifter::draw(std::uint32_t* target) const {
    const int t = top();
    const long long l = left();
    const int r0 = firstRow(), r1 = endRow();
    for (int r = r0; r < r1; ++r) {
        long long x = l + offsets[static_cast<std::size_t>(r - r0)];
        long long n = sourceWidth;
        long long skip = 0;
        // With a target 100 wide, a source 80 wide and an offset of -15, x is 10 - 15 = -5: 75
        // pixels are copied to column 0, starting at source column 5.
        if (x < 0) {
            n += x;
            skip = -x;
            x = 0;
        }
        if (x + n >= width) {
            n = width - x;
        }
        // A row pushed wholly past either side ends with n at zero or below and is skipped.
        if (n > 0) {
            spanCopyBytes(target + static_cast<std::ptrdiff_t>(t + r) * width + x,
                          sourcePixels + static_cast<std::ptrdiff_t>(r) * sourceWidth + skip,
                          static_cast<int>(n * 4));
        }
    }
}

void RandomRowShifter::generate(float amplitude) {
    NoiseSourceFloat noise = freshNoise(amplitude, 1);
    const int rows = endRow() - firstRow();
    for (int k = 0; k < rows; ++k) {
        offsets[static_cast<std::size_t>(k)] = Layer::truncateToInt(noise.sample(0.0f));
    }
}

void WaveRowShifter::generate(float t) {
    const int r0 = firstRow(), r1 = endRow();
    for (int r = r0; r < r1; ++r) {
        const float c = std::cos(static_cast<float>(r) * frequency + t);
        offsets[static_cast<std::size_t>(r - r0)] = Layer::truncateToInt(c * amplitude);
    }
}

}  // namespace halvane
