/*
 * Draws a filled grid one pixel at a time in plain code. For each 8 x 8 block, steppers built from
 * the four corner nodes give every row a start value and a step, and the running sums pick a texel
 * or become a light byte. Texels and light are separate passes over the same nodes, which must be
 * filled first; shadeCombine then joins the two buffers through a colour table.
 */
#include "effects2d/warpers/GridWarper.h"

#include "effects2d/warpers/GridBlocks.h"

namespace halvane::scalar {

using gridblock::BlockStepper;
using gridblock::forEachBlock;
using gridblock::texelIndex;

namespace {

template <typename Pixel>
void renderTextureScalar(const GridWarper& grid, Pixel* destination, const Pixel* map) {
    const int stride = grid.width;
    forEachBlock(grid, destination, [&](int bx, int by, Pixel* out) {
        const GridNode& tl = grid.node(bx, by);
        const GridNode& tr = grid.node(bx + 1, by);
        const GridNode& bl = grid.node(bx, by + 1);
        const GridNode& br = grid.node(bx + 1, by + 1);
        BlockStepper u = BlockStepper::of(tl.u, tr.u, bl.u, br.u, 0, 3, 6);
        BlockStepper v = BlockStepper::of(tl.v, tr.v, bl.v, br.v, 0, 3, 6);
        for (int r = 0; r < GridWarper::kBlockSize; ++r) {
            // Unsigned sums wrap instead of overflowing: with u at 0x00FF8000 and a step of
            // 0x8000, the next value is 0x01000000, so the texel column goes from 255 back to 0.
            auto cu = static_cast<std::uint32_t>(u.left);
            auto cv = static_cast<std::uint32_t>(v.left);
            const auto su = static_cast<std::uint32_t>(u.step);
            const auto sv = static_cast<std::uint32_t>(v.step);
            for (int c = 0; c < GridWarper::kBlockSize; ++c) {
                out[c] = map[texelIndex(cu, cv)];
                cu += su;
                cv += sv;
            }
            out += stride;
            // Advanced only after the row is drawn, so row 0 uses the values as of() set them.
            u.nextRow();
            v.nextRow();
        }
    });
}

}  // namespace

void renderGrid32(const GridWarper& grid, std::uint32_t* destination, const std::uint32_t* map) {
    renderTextureScalar(grid, destination, map);
}

void renderGrid8(const GridWarper& grid, std::uint8_t* destination, const std::uint8_t* map) {
    renderTextureScalar(grid, destination, map);
}

void renderGridLight(const GridWarper& grid, std::uint8_t* destination) {
    const int stride = grid.width;
    forEachBlock(grid, destination, [&](int bx, int by, std::uint8_t* out) {
        // 8.8 stepping from 16.16 corners.
        BlockStepper l = BlockStepper::of(grid.node(bx, by).light, grid.node(bx + 1, by).light,
                                          grid.node(bx, by + 1).light,
                                          grid.node(bx + 1, by + 1).light, 8, 11, 14);
        for (int r = 0; r < GridWarper::kBlockSize; ++r) {
            auto cl = static_cast<std::uint32_t>(l.left);
            const auto sl = static_cast<std::uint32_t>(l.step);
            for (int c = 0; c < GridWarper::kBlockSize; ++c) {
                // Keeps bits 8-15: 0x0180 gives 1, and a light of 256 wraps to 0 rather than
                // saturating.
                out[c] = static_cast<std::uint8_t>(cl >> 8);
                cl += sl;
            }
            out += stride;
            l.nextRow();
        }
    });
}

void shadeCombine(std::uint32_t* destination, const std::uint8_t* texels, const std::uint8_t* light,
                  const std::uint32_t* lut, int count) {
    for (int i = 0; i < count; ++i) {
        // Light picks a run of 256 colours and the texel an entry in it: light 2 with texel 5
        // reads lut[517].
        destination[i] = lut[light[i] * 256u + texels[i]];
    }
}

}  // namespace halvane::scalar
