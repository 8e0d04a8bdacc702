/*
 * Sets up the node grid and passes rendering on to the SSE2 functions. The constructor divides the
 * target into whole blocks, and the render methods hand over the warper itself, which carries the
 * nodes and sizes.
 */
#include "effects2d/warpers/GridWarper.h"

namespace halvane {

GridWarper::GridWarper(int w, int h)
    : blocksX(w / kBlockSize), blocksY(h / kBlockSize), width(w), height(h) {
    // Nodes sit on block corners, so each direction needs one more than its blocks: 40 x 25 blocks
    // take 41 x 26 = 1066 nodes.
    nodes = std::make_unique<GridNode[]>(static_cast<std::size_t>(blocksX + 1) *
                                         static_cast<std::size_t>(blocksY + 1));
}

// The one place that picks the renderers' variant: SSE2, the x86-64
// baseline.
void GridWarper::renderGrid32(std::uint32_t* destination, const std::uint32_t* map) const {
    sse2::renderGrid32(*this, destination, map);
}

void GridWarper::renderGrid8(std::uint8_t* destination, const std::uint8_t* map) const {
    sse2::renderGrid8(*this, destination, map);
}

void GridWarper::renderGridLight(std::uint8_t* destination) const {
    sse2::renderGridLight(*this, destination);
}

void shadeCombine(std::uint32_t* destination, const std::uint8_t* texels, const std::uint8_t* light,
                  const std::uint32_t* lut, int count) {
    sse2::shadeCombine(destination, texels, light, lut, count);
}

}  // namespace halvane
