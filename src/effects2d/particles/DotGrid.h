#pragma once

#include <cstdint>

#include "effects2d/discs/DiscShape.h"
#include "pixels/Layer8bpp.h"

namespace halvane {

// Soft dots whose radius follows an 8-bit pattern, laid out in a 16 x 16
// frame (the target must hold at least 16 x 16 pixels).
struct DotGrid {
    // The side of the frame the dots are laid out in.
    static constexpr int kFrame = 16;

    DotGrid(const Layer8bpp& pattern, std::uint32_t colour);

    // One dot per pattern byte into a 16-pixel-wide, 16-row pixel array.
    void draw(std::uint32_t* pixels);

    int patternWidth, patternHeight;
    const std::uint8_t* pattern;
    float scaleX = 1.5f, scaleY = 1.5f;
    float offsetX = -0.75f, offsetY = -0.75f;
    float largestRadius = 8.0f;
    float smallestRadius = 1.0f;
    DiscShape dot;
};

}  // namespace halvane
