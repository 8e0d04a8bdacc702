/*
 * Draws clipped rectangles and fixed-cell text straight into a caller's pixel array. Text goes
 * through a table of 128 glyphs, built on the first drawText call from the player font's letters
 * and digits plus the signs drawn here, and only read afterwards. Canvas is passed by value, but
 * the copy points at the same pixels, so drawing shows in the caller's buffer. Nothing is layered:
 * a later call overwrites or darkens what an earlier one left, so backdrops must come before their
 * text.
 */
#include "studio/TextPainter.h"

#include <algorithm>
#include <array>

#include "GlyphArt.h"

namespace halvane::studio {

namespace {

using fontgen::kGlyphColumns;
using fontgen::kGlyphRows;

// Each row needs at least kGlyphColumns characters, because toBits reads that many without looking
// for the terminator. '#' is a lit pixel and any other character an unlit one.
struct Punctuation {
    char c;
    const char* rows[kGlyphRows];
};

// The signs the studio prints beside the player font's letters and digits.
constexpr Punctuation kPunctuation[] = {
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {';', {".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'\\', {"#....", "#....", ".#...", "..#..", "...#.", "....#", "....#"}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'"', {".#.#.", ".#.#.", ".....", ".....", ".....", ".....", "....."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'|', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'@', {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".###."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'^', {"..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."}},
    {'~', {".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."}},
    {'{', {"...##", "..#..", "..#..", ".#...", "..#..", "..#..", "...##"}},
    {'}', {"##...", "..#..", "..#..", "...#.", "..#..", "..#..", "##..."}},
    {'`', {".#...", "..#..", ".....", ".....", ".....", ".....", "....."}},
};

// The table is filled with this first, so a code that gets no glyph of its own shows up as a
// hollow box instead of vanishing.
constexpr const char* kBox[kGlyphRows] = {"#####", "#...#", "#...#", "#...#",
                                          "#...#", "#...#", "#####"};

// Rows of 5 bits per printable character, bit 4 the leftmost column.
using GlyphBits = std::array<std::uint8_t, kGlyphRows>;

// Packs the art row by row with the leftmost column in the highest used bit: "#...#" becomes
// binary 10001 (17) and ".##.." becomes 01100 (12). drawText undoes the same shift, so the two
// must change together.
GlyphBits toBits(const char* const* rows) {
    GlyphBits bits{};
    for (int r = 0; r < kGlyphRows; ++r) {
        for (int c = 0; c < kGlyphColumns; ++c) {
            if (rows[r][c] == '#') {
                bits[r] |= static_cast<std::uint8_t>(1 << (kGlyphColumns - 1 - c));
            }
        }
    }
    return bits;
}

// The local static is built once, by the first caller, and every later call returns the same
// table. C++ guarantees that concurrent first calls wait for that one construction.
const std::array<GlyphBits, 128>& glyphTable() {
    static const std::array<GlyphBits, 128> table = [] {
        std::array<GlyphBits, 128> t{};
        const GlyphBits box = toBits(kBox);
        // The box goes in before the real glyphs, which then overwrite their own entries. Control
        // codes keep it, and so does entry 0, which drawText uses for bytes outside the table.
        t.fill(box);
        // A space is all zero rows: nothing is painted, but the pen still moves one cell.
        t[' '] = GlyphBits{};
        // The font art holds the 26 letters first and the ten digits from index 26 on. Small
        // letters copy the capital's bits, so 'g' and 'G' look alike.
        for (int i = 0; i < 26; ++i) {
            t['A' + i] = toBits(fontgen::kGlyphs[i]);
            t['a' + i] = t['A' + i];
        }
        for (int i = 0; i < 10; ++i) {
            t['0' + i] = toBits(fontgen::kGlyphs[26 + i]);
        }
        for (const Punctuation& p : kPunctuation) {
            t[static_cast<unsigned char>(p.c)] = toBits(p.rows);
        }
        return t;
    }();
    return table;
}

}  // namespace

// The right and bottom edges are exclusive and the clipping moves the edges, not the rectangle: x
// = -3 with width 10 paints columns 0 to 6.
void fillRect(Canvas canvas, int x, int y, int width, int height, std::uint32_t colour) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(canvas.width, x + width);
    const int y1 = std::min(canvas.height, y + height);
    for (int row = y0; row < y1; ++row) {
        std::fill(canvas.pixels + static_cast<std::size_t>(row) * canvas.width + x0,
                  canvas.pixels + static_cast<std::size_t>(row) * canvas.width + x1, colour);
    }
}

// The mask drops the bit that each channel's shift pushes into the channel below, and clears the
// top byte: 0xff804020 becomes 0x00402010. The effect adds up, so shading the same area twice
// leaves a quarter of the brightness.
void shadeRect(Canvas canvas, int x, int y, int width, int height) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(canvas.width, x + width);
    const int y1 = std::min(canvas.height, y + height);
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* p = canvas.pixels + static_cast<std::size_t>(row) * canvas.width;
        for (int col = x0; col < x1; ++col) {
            // Halves each of R, G and B of 0xAARRGGBB in one shift.
            p[col] = (p[col] >> 1) & 0x007f7f7fu;
        }
    }
}

// Paints lit pixels only, leaving the background between them as it was. There is no line
// breaking: a newline is drawn as a box, and callers place each line themselves.
void drawText(Canvas canvas, int x, int y, std::string_view text, std::uint32_t colour) {
    const std::array<GlyphBits, 128>& table = glyphTable();
    for (char c : text) {
        // Plain char may be signed, so a byte such as 0xC3 could index the table at -61. As
        // unsigned it is 195, which falls back to entry 0. A two-byte UTF-8 character therefore
        // shows as two boxes.
        const auto code = static_cast<unsigned char>(c);
        const GlyphBits& glyph = table[code < 128 ? code : 0];
        for (int r = 0; r < kGlyphRows; ++r) {
            // The glyph starts one row below y, which leaves a blank row above and below its 7
            // rows in a line of kLineHeight.
            const int row = y + 1 + r;
            if (row < 0 || row >= canvas.height || glyph[r] == 0) {
                continue;
            }
            std::uint32_t* line = canvas.pixels + static_cast<std::size_t>(row) * canvas.width;
            for (int col = 0; col < kGlyphColumns; ++col) {
                const int px = x + col;
                // Columns are tested one by one so that a character crossing the left or right
                // edge is cut rather than dropped.
                if (px >= 0 && px < canvas.width && (glyph[r] >> (kGlyphColumns - 1 - col)) & 1) {
                    line[px] = colour;
                }
            }
        }
        x += kCharWidth;
        // Text starting left of the canvas is walked through, since later characters may come into
        // view. Past the right edge none can, so the rest is skipped.
        if (x >= canvas.width) {
            return;
        }
    }
}

}  // namespace halvane::studio
