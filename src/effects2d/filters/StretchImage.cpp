/*
 * Turns a fraction into a row or column number and then repeats that line over one side of the
 * picture, in place. The line used as source is never part of the range written, so it stays
 * intact during the copy.
 */
#include "effects2d/filters/StretchImage.h"

#include <algorithm>
#include <cstddef>

#include "pixels/SpanOps.h"

namespace halvane {

int stretchLine(int width, int height, int direction, float t) {
    float f = t > 0.0f ? t : 0.0f;  // NaN gives 0
    f = std::min(f, 1.0f);
    const int dimension = direction < 2 ? height : width;
    // At t = 1 this is the dimension itself, one past the last line; stretchImage handles that
    // value.
    return static_cast<int>(static_cast<float>(dimension) * f);
}

void stretchImage(const PixelView32& image, int direction, int line) {
    std::uint32_t* const pixels = image.pixels;
    const std::ptrdiff_t stride = image.stride;
    const int width = image.width;
    const int height = image.height;
    auto row = [&](int y) { return pixels + y * stride; };
    if (direction == 0 || direction == 1) {
        if (direction == 0 && line >= height) {
            return;  // no row from `line` on
        }
        // Row `height` would be one past the last: the last row is used.
        const int from = std::min(line, height - 1);
        const int first = direction == 0 ? from + 1 : 0;
        const int end = direction == 0 ? height : from;
        for (int y = first; y < end; ++y) {
            spanCopyBytes(row(y), row(from), width * 4);
        }
    } else if (direction == 2 || direction == 3) {
        if (direction == 3 && line >= width) {
            return;
        }
        // For direction 2 a line equal to the width becomes the last column, which then fills all
        // columns before it.
        const int from = std::min(line, width - 1);
        const int first = direction == 2 ? 0 : from + 1;
        const int count = direction == 2 ? from : width - from - 1;
        for (int y = 0; y < height; ++y) {
            std::uint32_t* r = row(y);
            spanFillDword(r + first, r[from], count);
        }
    }
}

}  // namespace halvane
