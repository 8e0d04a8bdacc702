#pragma once

// The block walk shared by the grid renderers (private to warpers/): the
// bilinear stepping of one coordinate over a block and the loop over blocks.

#include <cstddef>
#include <cstdint>

#include "effects2d/warpers/GridWarper.h"

namespace halvane::gridblock {

// Wrapping 32-bit difference, read as signed so that the shifts below are
// arithmetic.
inline std::int32_t diff(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Bilinear stepping of one coordinate over a block: start of the current
// row, its per-pixel step, and how both change from row to row.
struct BlockStepper {
    std::int32_t left, step, leftStep, stepStep;

    // 16.16 corners; shift 3 and 6 give /8 and /64 (floor).
    static BlockStepper of(std::int32_t tl, std::int32_t tr, std::int32_t bl, std::int32_t br,
                           int startShift, int shift8, int shift64) {
        const std::int32_t top = diff(tr, tl);
        return {tl >> startShift, top >> shift8, diff(bl, tl) >> shift8,
                diff(diff(br, bl), top) >> shift64};
    }
    void nextRow() {
        left = wrapAdd(left, leftStep);
        step = wrapAdd(step, stepStep);
    }
};

// texel index (v byte) * 256 + (u byte) of 16.16 coordinates.
inline std::uint32_t texelIndex(std::uint32_t u, std::uint32_t v) {
    return ((v >> 8) & 0xFF00u) | ((u >> 16) & 0xFFu);
}

// Calls block(bx, by, firstPixel) for every block; the destination rows are
// width pixels apart.
template <typename Pixel, typename Block>
void forEachBlock(const GridWarper& grid, Pixel* destination, Block block) {
    for (int by = 0; by < grid.blocksY; ++by) {
        Pixel* row =
            destination + static_cast<std::ptrdiff_t>(by) * GridWarper::kBlockSize * grid.width;
        for (int bx = 0; bx < grid.blocksX; ++bx) {
            block(bx, by, row + bx * GridWarper::kBlockSize);
        }
    }
}

}  // namespace halvane::gridblock
