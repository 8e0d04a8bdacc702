/*
 * Redraws an image in squares of 8, 4, 2 or 1 pixels, descending from each 8 x 8 block into
 * smaller parts only where the pattern byte asks for more detail. Each level reads the pattern
 * again at the corner of its own part, so neighbouring parts of one block can end at different
 * sizes.
 */
#include "effects2d/filters/Pixelize.h"

#include <algorithm>
#include <cstddef>

namespace halvane {

namespace {

// Fills a size x size square at (x, y), cut at the layer's edges.
inline void fillSquare(std::uint32_t* target, int stride, int x, int y, int size, int width,
                       int height, std::uint32_t value) {
    // The corner must lie inside the layer, otherwise these sizes turn negative; the loops in
    // pixelize skip parts that start outside.
    const int w = std::min(size, width - x);
    const int h = std::min(size, height - y);
    for (int j = 0; j < h; ++j) {
        std::uint32_t* row = target + static_cast<std::ptrdiff_t>(y + j) * stride + x;
        for (int i = 0; i < w; ++i) {
            row[i] = value;
        }
    }
}

}  // namespace

void pixelize(const PixelView32& targetView, const ConstPixelView32& imageView,
              const std::uint8_t* pattern, int patternStride) {
    // The views' fields in locals: stores into the pixels may not make the
    // loops read them again.
    std::uint32_t* const target = targetView.pixels;
    const int targetStride = targetView.stride;
    const int width = targetView.width;
    const int height = targetView.height;
    const std::uint32_t* const image = imageView.pixels;
    const int imageStride = imageView.stride;
    auto g = [&](int x, int y) {
        return pattern[static_cast<std::ptrdiff_t>(y) * patternStride + x];
    };
    auto im = [&](int x, int y) { return image[static_cast<std::ptrdiff_t>(y) * imageStride + x]; };
    auto fill = [&](int x, int y, int size) {
        fillSquare(target, targetStride, x, y, size, width, height, im(x, y));
    };
    for (int by = 0; by < height; by += 8) {
        for (int bx = 0; bx < width; bx += 8) {
            // The block's byte only decides whether to split. With 100 here, the first quarter
            // reads the same byte and is filled as 4 x 4, while a quarter whose own corner holds
            // 200 is split further.
            if (g(bx, by) <= 64) {
                fill(bx, by, 8);
                continue;
            }
            for (int q = 0; q < 4; ++q) {
                // Bit 0 of q moves right and bit 1 moves down, so q = 3 is the quarter at (4, 4).
                const int qx = bx + (q & 1) * 4, qy = by + (q >> 1) * 4;
                // A part starting past the edge has no image pixel to sample. At width 10 the
                // block at 8 keeps its left quarters, cut to 2 columns, and drops those at 12.
                if (qx >= width || qy >= height) {
                    continue;
                }
                if (g(qx, qy) <= 128) {
                    fill(qx, qy, 4);
                    continue;
                }
                for (int p = 0; p < 4; ++p) {
                    const int px = qx + (p & 1) * 2, py = qy + (p >> 1) * 2;
                    if (px >= width || py >= height) {
                        continue;
                    }
                    if (g(px, py) <= 192) {
                        fill(px, py, 2);
                        continue;
                    }
                    // Above 192 the 2 x 2 part is copied pixel by pixel, with the edge tests in
                    // the loop conditions as no fillSquare cuts it.
                    for (int j = 0; j < 2 && py + j < height; ++j) {
                        for (int i = 0; i < 2 && px + i < width; ++i) {
                            target[static_cast<std::ptrdiff_t>(py + j) * targetStride + px + i] =
                                im(px + i, py + j);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace halvane
