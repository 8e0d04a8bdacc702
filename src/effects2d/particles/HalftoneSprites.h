#pragma once

#include <cstdint>

#include "pixels/Layer32bpp.h"

namespace halvane {

// A column of square S x S frames (frame k from film row k * S).
struct FrameStrip {
    const Layer32bpp* film = nullptr;
    int frameCount = 0;
    int frameSize = 0;
};

// Halftone of film frames: one cell per pattern byte, W / S by H / S pixels
// apart, showing frame min(byte, frameCount - 1). Cells past the pattern's
// patternBytes bytes are not drawn.
void drawHalftoneSprites(Layer32bpp& target, const FrameStrip& strip, const std::uint8_t* pattern,
                         int patternBytes, int mode);

}  // namespace halvane
