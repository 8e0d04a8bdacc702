#include "components/Font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PixelFixture.h"

namespace halvane {
namespace {

using test::makeLayer32;
using test::row;
using ::testing::ElementsAre;

constexpr std::uint32_t B = 0x00101010;

// A 2-pixel-wide font whose cell k is one row filled with the value k + 1.
std::unique_ptr<Layer32bpp> numberedCells() {
    auto image = makeLayer32(2, Font::kLetterCount);
    for (int k = 0; k < Font::kLetterCount; ++k) {
        image->pixels32()[2 * k] = image->pixels32()[2 * k + 1] = static_cast<std::uint32_t>(k + 1);
    }
    return image;
}

TEST(FontTest, CharactersMapToCells) {
    Font font;
    struct Case {
        char c;
        int cell;
    };
    const Case cases[] = {{'A', 0},  {'Z', 25}, {'0', 26}, {'1', 27}, {'9', 35},
                          {' ', -1}, {'_', -1}, {'a', -1}, {':', -1}, {'\xC3', -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(fontCell(font, c.c), c.cell) << c.c;
    }
}

TEST(FontTest, PutStringAdvancesHalfTheCellWidthPlusSpacing) {
    auto image = numberedCells();
    auto target = makeLayer32(32, 4, B);
    Font font;
    font.image = image.get();
    font.spacing = 6.0f;  // advance (2 + 6) / 32 units = 4 pixels
    font.x = -0.5f;
    font.y = 0.0f;
    putString(font, *target, ClipWindow(*target), "AB 1");
    // Cell 0 at x 7, cell 1 at 11, nothing for the space at 15, cell 27 at 19.
    EXPECT_THAT(row(*target, 2), ElementsAre(B, B, B, B, B, B, B, 1, 1, B, B, 2, 2, B, B, B, B, B,
                                             B, 28, 28, B, B, B, B, B, B, B, B, B, B, B));
    EXPECT_THAT(row(*target, 1), ::testing::Each(B));
    EXPECT_THAT(row(*target, 3), ::testing::Each(B));
}

TEST(FontTest, ScaleGrowsLettersButNotTheAdvance) {
    auto image = numberedCells();
    Font font;
    font.image = image.get();
    font.spacing = 6.0f;
    font.x = -0.5f;
    font.scaleX = 2.0f;
    font.scaleY = 2.0f;

    // putString centres each scaled letter: 4 pixels wide from x 6, rows 1-2;
    // the pen still moves 4 pixels, so B overlaps nothing but touches A.
    auto text = makeLayer32(32, 4, B);
    putString(font, *text, ClipWindow(*text), "AB");
    EXPECT_THAT(row(*text, 1), ElementsAre(B, B, B, B, B, B, 1, 1, 1, 1, 2, 2, 2, 2, B, B, B, B, B,
                                           B, B, B, B, B, B, B, B, B, B, B, B, B));
    EXPECT_EQ(row(*text, 2), row(*text, 1));
    EXPECT_THAT(row(*text, 3), ::testing::Each(B));

    // putChar places the letter unscaled (corner x 7, y 2), then scales it.
    auto single = makeLayer32(32, 4, B);
    putChar(font, *single, ClipWindow(*single), 'B');
    EXPECT_THAT(row(*single, 2), ElementsAre(B, B, B, B, B, B, B, 2, 2, 2, 2, B, B, B, B, B, B, B,
                                             B, B, B, B, B, B, B, B, B, B, B, B, B, B));
    EXPECT_THAT(row(*single, 3), ElementsAre(B, B, B, B, B, B, B, 2, 2, 2, 2, B, B, B, B, B, B, B,
                                             B, B, B, B, B, B, B, B, B, B, B, B, B, B));
    EXPECT_THAT(row(*single, 1), ::testing::Each(B));
}

}  // namespace
}  // namespace halvane
