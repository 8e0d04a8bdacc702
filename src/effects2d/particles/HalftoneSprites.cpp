/*
 * Covers a target with a grid of film frames, taking one pattern byte per cell in row order to
 * choose the frame. One sprite is reused, with its pixel pointer moved to the chosen frame.
 */
#include "effects2d/particles/HalftoneSprites.h"

#include <cstddef>

#include "pixels/ClipWindow.h"
#include "pixels/Sprite.h"

namespace halvane {

void drawHalftoneSprites(Layer32bpp& target, const FrameStrip& strip, const std::uint8_t* pattern,
                         int patternBytes, int mode) {
    const int S = strip.frameSize;
    // The frame size must be at least 1 here. A 320 x 200 target with S = 16 gets a spacing of 20
    // x 12, hence 16 columns and 17 rows.
    const int sx = target.width / S;
    const int sy = target.height / S;
    if (sx < 1 || sy < 1 || strip.frameCount < 1) {
        return;
    }
    const ClipWindow clip(target);
    const std::uint32_t* film = strip.film->pixels32();
    Sprite sprite(film, S, S);
    sprite.mode = mode;
    sprite.scaleX = sprite.scaleY = 1.0f;
    const std::size_t frameWords = static_cast<std::size_t>(S) * S;
    // A negative byte count is treated as an empty pattern.
    const std::uint8_t* end = pattern + (patternBytes > 0 ? patternBytes : 0);
    for (int y = 0; y < target.height; y += sy) {
        for (int x = 0; x < target.width && pattern < end; x += sx) {
            const int p = *pattern++;
            // Bytes beyond the last frame show the last frame, so the film pointer stays inside
            // the strip.
            const int k = p < strip.frameCount - 1 ? p : strip.frameCount - 1;
            sprite.pixels = film + static_cast<std::size_t>(k) * frameWords;
            sprite.x = x;
            sprite.y = y;
            sprite.draw(target, clip);
        }
    }
}

}  // namespace halvane
