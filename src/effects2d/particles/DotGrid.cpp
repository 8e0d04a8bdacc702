/*
 * Draws one soft disc per pattern byte, reusing a single DiscShape whose size and centre are reset
 * before each draw.
 */
#include "effects2d/particles/DotGrid.h"

namespace halvane {

// Only the pattern's pixel pointer is kept, so the layer must outlive the grid.
DotGrid::DotGrid(const Layer8bpp& p, std::uint32_t colour)
    : patternWidth(p.width), patternHeight(p.height), pattern(p.pixels8()), dot(kFrame, kFrame) {
    dot.setColour(colour);
}

void DotGrid::draw(std::uint32_t* pixels) {
    const float pw = static_cast<float>(patternWidth);
    const float ph = static_cast<float>(patternHeight);
    for (int y = 0; y < patternHeight; ++y) {
        for (int x = 0; x < patternWidth; ++x) {
            const float p = pattern[y * patternWidth + x];
            // With the default radii, byte 0 gives 1 and byte 255 gives 255 * 7 / 256 + 1, about
            // 7.97.
            const float radius =
                p * (largestRadius - smallestRadius) * (1.0f / 256.0f) + smallestRadius;
            dot.setDiscSize(radius, 1.0f);
            // The defaults spread the centres from -0.75 to just under 0.75; column 8 of 16 lands
            // at 0.
            dot.setCentre(static_cast<float>(x) / pw * scaleX + offsetX,
                          static_cast<float>(y) / ph * scaleY + offsetY);
            dot.draw(pixels);
        }
    }
}

}  // namespace halvane
