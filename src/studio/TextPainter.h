#pragma once

#include <cstdint>
#include <string_view>

namespace halvane::studio {

// A frame buffer the studio draws its own pictures into (overlay, strip,
// messages): width x height pixels 0xAARRGGBB, rows contiguous.
struct Canvas {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Cell of one character of the studio's 5 x 7 font, spacing included.
inline constexpr int kCharWidth = 6;
inline constexpr int kLineHeight = 9;

// Fills a rectangle, clipped to the canvas.
void fillRect(Canvas canvas, int x, int y, int width, int height, std::uint32_t colour);
// Darkens a rectangle to half its brightness (a backdrop for text).
void shadeRect(Canvas canvas, int x, int y, int width, int height);
// Draws text with its top-left corner at (x, y), clipped to the canvas.
// Letters are drawn as capitals; characters without a glyph as a box.
void drawText(Canvas canvas, int x, int y, std::string_view text, std::uint32_t colour);

}  // namespace halvane::studio
