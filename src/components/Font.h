#pragma once

#include <string_view>

#include "pixels/ClipWindow.h"

namespace halvane {

class Layer32bpp;

// A bitmap font: `letterCount` letter cells stacked vertically in `image`,
// each the image's full width and image height / letterCount rows. Cells 0-25
// are the capitals A-Z; any other character c uses cell c - 22, so '0'-'9'
// are cells 26-35. Space and underscore draw nothing but still advance.
struct Font {
    static constexpr int kLetterCount = 36;

    const Layer32bpp* image = nullptr;
    int letterCount = kLetterCount;
    int mode = 32;   // render mode of the letters
    float x = 0.0f;  // unit coordinates of the first letter's centre
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float spacing = 1.0f;  // extra pixels between letters
};

// The cell of a character, or -1 when it draws nothing.
int fontCell(const Font& font, char c);

// Draws text from (font.x, font.y). The pen advances (image width + spacing)
// / target width units per character: half that many pixels, independent of
// the scale. Letters skip their pixels equal to 0.
void putString(const Font& font, Layer32bpp& target, const ClipWindow& window,
               std::string_view text);

// One character at (font.x, font.y); placed while unscaled, so a scaled
// letter grows right and down from its unscaled top-left corner.
void putChar(const Font& font, Layer32bpp& target, const ClipWindow& window, char c);

}  // namespace halvane
