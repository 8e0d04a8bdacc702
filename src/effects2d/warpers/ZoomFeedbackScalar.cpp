/*
 * Computes both zoom feedback filters one pixel at a time through averageFour, as the plain
 * reference for the SSE2 variants.
 */
#include "effects2d/warpers/ZoomFeedback.h"

#include <cstddef>

namespace halvane::scalar {

void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height) {
    // Starting at 1 and stopping one short keeps all four neighbour reads inside the frame; below
    // 3 rows or columns nothing is written.
    for (int y = 1; y + 1 < height; ++y) {
        const std::uint32_t* s = source + static_cast<std::ptrdiff_t>(y) * width;
        std::uint32_t* d = destination + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 1; x + 1 < width; ++x) {
            d[x] = averageFour(s[x - width], s[x - 1], s[x + 1], s[x + width]);
        }
    }
}

void halveLayer(std::uint32_t* destination, const std::uint32_t* source, int width, int height) {
    // An odd last column or row is dropped: width 5 gives 2 pixels, and column 4 is not read.
    const int halfW = width >> 1;
    const int halfH = height >> 1;
    for (int y = 0; y < halfH; ++y) {
        const std::uint32_t* top = source + static_cast<std::ptrdiff_t>(2 * y) * width;
        const std::uint32_t* bottom = top + width;
        std::uint32_t* out = destination + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < halfW; ++x) {
            out[x] = averageFour(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
        }
    }
}

}  // namespace halvane::scalar
