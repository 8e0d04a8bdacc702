/*
 * Paints the glyph art into one tall indexed picture, one cell per glyph from top to bottom, and
 * fills the palette it needs. Body pixels take their colour index from their row in the cell, so
 * the vertical gradient lives in the palette alone. Each glyph is drawn twice, first as a shifted
 * shadow and then as the body, through a helper that clips to the cell.
 */
#include "FontPicture.h"

#include "GlyphArt.h"

namespace halvane::fontgen {

namespace {

constexpr int kPixelSize = 2;  // each glyph pixel becomes a 2 x 2 block
constexpr int kLeft = 2;       // glyph origin inside its cell
constexpr int kTop = 1;

std::uint32_t rgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

// Integer blend from a (t = 0) towards b (t = range). It multiplies before dividing, since t /
// range alone would truncate to 0 for t below range.
int mix(int a, int b, int t, int range) {
    return a + (b - a) * t / range;
}

// Body shades for the cell rows: pale yellow -> orange -> deep red.
std::uint32_t bodyShade(int row) {
    // With 16 rows, half is 8: row 0 gives (255, 250, 210), row 8 starts the second ramp at (255,
    // 170, 30), and row 15 ends at (199, 57, 13), just short of the final colour.
    const int half = kCellHeight / 2;
    if (row < half) {
        return rgb(255, mix(250, 170, row, half), mix(210, 30, row, half));
    }
    return rgb(mix(255, 190, row - half, half), mix(170, 40, row - half, half),
               mix(30, 10, row - half, half));
}

// The art is indexed row first, the reverse of the parameter order here.
bool lit(int glyph, int column, int row) {
    return kGlyphs[glyph][row][column] == '#';
}

}  // namespace

pcx::IndexedPicture buildFontPicture() {
    pcx::IndexedPicture picture;
    picture.width = kCellWidth;
    picture.height = kCellHeight * kGlyphCount;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    picture.palette.assign(256, 0);
    picture.palette[kShadowIndex] = rgb(48, 16, 72);
    for (int row = 0; row < kCellHeight; ++row) {
        picture.palette[kBodyFirstIndex + row] = bodyShade(row);
    }

    // Clips against the glyph's own cell. Without this, an x past the right edge would land on the
    // next pixel row, and a y past the bottom in the next glyph's cell.
    auto put = [&](int glyph, int x, int y, std::uint8_t index) {
        if (x >= 0 && x < kCellWidth && y >= 0 && y < kCellHeight) {
            picture.pixels[static_cast<std::size_t>(glyph * kCellHeight + y) * kCellWidth + x] =
                index;
        }
    };

    for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
        // Shadow first, so the body drawn next covers it where they overlap.
        for (int pass = 0; pass < 2; ++pass) {
            const int shift = pass == 0 ? 1 : 0;
            for (int row = 0; row < kGlyphRows; ++row) {
                for (int column = 0; column < kGlyphColumns; ++column) {
                    if (!lit(glyph, column, row)) {
                        continue;
                    }
                    for (int dy = 0; dy < kPixelSize; ++dy) {
                        for (int dx = 0; dx < kPixelSize; ++dx) {
                            // Column 3, row 2 covers x 8-9 and y 5-6 in the body pass, with
                            // indices 21 and 22; its shadow covers x 9-10 and y 6-7.
                            const int x = kLeft + column * kPixelSize + dx + shift;
                            const int y = kTop + row * kPixelSize + dy + shift;
                            const auto index = pass == 0
                                                   ? static_cast<std::uint8_t>(kShadowIndex)
                                                   : static_cast<std::uint8_t>(kBodyFirstIndex + y);
                            put(glyph, x, y, index);
                        }
                    }
                }
            }
        }
    }
    return picture;
}

}  // namespace halvane::fontgen
