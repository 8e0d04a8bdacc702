/*
 * Visits the pixels in ascending memory order and writes each from the four source neighbours
 * around it. When both pointers are the same, every write is read again by later pixels, so the
 * loop order is part of the result.
 */
#include "effects2d/filters/KernelFilters.h"

#include <cstddef>

#include "effects2d/filters/EdgeStep.h"

namespace halvane::scalar {

using edgestep::clearBorderRows;
using edgestep::onStep;

void kernelBlur(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    for (int y = 1; y < height - 1; ++y) {
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 1; x < width - 1; ++x) {
            averageNeighbours4(target + row + x, source + row + x, width);
        }
    }
}

void antialiasEdges(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(height - 1) * width;
    // The index runs through the row ends: c[-1] in column 0 is the last pixel of the row above.
    // Rows 1 to height - 2 keep all four reads inside the layer.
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

}  // namespace halvane::scalar
