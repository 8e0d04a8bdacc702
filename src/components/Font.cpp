#include "components/Font.h"

#include "pixels/Layer32bpp.h"
#include "pixels/Sprite.h"

namespace halvane {

namespace {

constexpr int kCellOffset = 22;  // cell of a non-capital character c: c - 22

// A plain keyed sprite over one letter cell, at the font's mode; false when
// the font has no picture or its cells are empty.
bool cellSprite(const Font& font, int cell, Sprite& sprite) {
    if (font.image == nullptr || font.letterCount <= 0) {
        return false;
    }
    const int cellHeight = font.image->height / font.letterCount;
    if (cellHeight <= 0) {
        return false;
    }
    const std::uint32_t* first =
        font.image->pixels32() + static_cast<std::ptrdiff_t>(cell) * cellHeight * font.image->width;
    sprite = Sprite(first, font.image->width, cellHeight);
    sprite.keyFlag = 0;
    sprite.mode = font.mode;
    return true;
}

}  // namespace

int fontCell(const Font& font, char c) {
    if (c == ' ' || c == '_') {
        return -1;
    }
    const int code = static_cast<unsigned char>(c);
    const int cell = (code >= 'A' && code <= 'Z') ? code - 'A' : code - kCellOffset;
    return (cell >= 0 && cell < font.letterCount) ? cell : -1;
}

void putString(const Font& font, Layer32bpp& target, const ClipWindow& window,
               std::string_view text) {
    if (font.image == nullptr || target.width <= 0) {
        return;
    }
    // A unit-coordinate step: half of (image width + spacing) pixels.
    const float advance =
        (static_cast<float>(font.image->width) + font.spacing) / static_cast<float>(target.width);
    float pen = font.x;
    for (const char c : text) {
        const int cell = fontCell(font, c);
        Sprite letter;
        if (cell >= 0 && cellSprite(font, cell, letter)) {
            letter.scaleX = font.scaleX;
            letter.scaleY = font.scaleY;
            letter.setPosition(pen, font.y, target);
            letter.draw(target, window);
        }
        pen += advance;
    }
}

void putChar(const Font& font, Layer32bpp& target, const ClipWindow& window, char c) {
    const int cell = fontCell(font, c);
    Sprite letter;
    if (cell < 0 || !cellSprite(font, cell, letter)) {
        return;
    }
    letter.setPosition(font.x, font.y, target);
    letter.scaleX = font.scaleX;
    letter.scaleY = font.scaleY;
    letter.draw(target, window);
}

}  // namespace halvane
