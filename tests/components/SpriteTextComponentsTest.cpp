/*
 * Draws sprites and text through components created from script lines and checks which target
 * pixels change. Pictures are tiny and fonts carry the cell number as their colour, so a pixel
 * value tells which letter landed there. Placements run from -1 to 1 across the target, with 0 in
 * the middle, and expected corners follow from that. Sprite components remember the scale of their
 * last run, so the order and number of run() calls matter, and targets are wiped between frames
 * that are measured separately. The final test loads the font picture from disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "ComponentFixture.h"
#include "components/Font.h"
#include "resources/ImageLoader.h"

namespace halvane {
namespace {

using ::testing::Each;

class SpriteTextComponentsTest : public test::ComponentFixture {
protected:
    // Top-left corner and size of the pixels of `target` that differ from
    // `background`; (-1, -1) when none do.
    struct Box {
        int x = -1, y = -1, w = 0, h = 0;
    };
    static Box inkBox(const Layer32bpp& target, std::uint32_t background) {
        // The bounds start inside out, so the first differing pixel sets all four. If none is
        // found, x1 stays -1, which the test after the loops relies on.
        int x0 = target.width, y0 = target.height, x1 = -1, y1 = -1;
        for (int y = 0; y < target.height; ++y) {
            for (int x = 0; x < target.width; ++x) {
                if (target.pixels32()[y * target.width + x] != background) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0)
            return {};
        // Both corners are inclusive, hence the + 1: columns 12 to 19 give a width of 8.
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    // A KeytrackSprite symbol with keys (time, x, y, scale).
    void addPlacementTrack(const char* name, std::initializer_list<std::array<float, 4>> keys) {
        // The tests sample such a track at its key times, where it gives that key's own value.
        auto track =
            std::make_unique<KeytrackSprite>(static_cast<int>(keys.size()), kInterpolationSquare);
        int i = 0;
        for (const auto& k : keys) {
            track->times[i] = k[0];
            // The fourth number serves as both the horizontal and the vertical scale.
            track->values[i] = SpritePlacement{k[1], k[2], k[3], k[3]};
            ++i;
        }
        Repository::instance().add(std::make_unique<KeytrackSpriteSymbol>(std::move(track)), name);
    }
};

TEST_F(SpriteTextComponentsTest, PlacementUsesThePreviousFramesScale) {
    addLayer32("picture", 4, 4, 0x00FFFFFF);
    Layer32bpp& target = addLayer32("target", 32, 32, 0);
    auto sprite = create("spriteKeytrack32bpp target picture constSprite 0 0 2 2 constInt 32");
    sprite->run(0.0f);
    // First frame: corner for scale 1 (16 - 2 = 14), drawn 8 wide from it.
    Box box = inkBox(target, 0);
    EXPECT_EQ(box.x, 14);
    EXPECT_EQ(box.y, 14);
    EXPECT_EQ(box.w, 8);
    EXPECT_EQ(box.h, 8);
    // Without the wipe, the box would also take in the pixels of the first frame.
    std::fill_n(target.pixels32(), 32 * 32, 0u);
    sprite->run(0.1f);  // later frames: centred for scale 2
    box = inkBox(target, 0);
    // The remembered scale is now 2, so half of 4 * 2 pixels is taken off the centre: 16 - 4 = 12.
    EXPECT_EQ(box.x, 12);
    EXPECT_EQ(box.w, 8);

    // A scale that changes every frame is centred with the previous value.
    addPlacementTrack(
        "growing", {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 0.0f, 1.0f}});
    Layer32bpp& grown = addLayer32("grown", 32, 32, 0);
    // A new component starts with its own remembered scale, unaffected by the sprite above.
    auto growing = create("spriteKeytrack32bpp grown picture growing constInt 32");
    growing->run(0.0f);  // scale 1
    growing->run(1.0f);  // placed with scale 1, drawn at scale 3: corner 14
    box = inkBox(grown, 0);
    EXPECT_EQ(box.x, 14);
    // 4 * 3 = 12 pixels from column 14 end at 25, inside the target, so the box shows the full
    // width and not a clipped one.
    EXPECT_EQ(box.w, 12);
}

TEST_F(SpriteTextComponentsTest, SpriteKindsDrawThroughTheirOwnRule) {
    Layer32bpp& picture = addLayer32("picture", 2, 2, 0x10FFFFFF);
    picture.pixels32()[0] = 0;  // alpha 0 and all zero: skipped by every kind
    Layer8bpp& alpha = addLayer8("alpha", 2, 2, 32);
    // Switches off the top right pixel through the alpha layer alone; the picture still has colour
    // there.
    alpha.pixels8()[1] = 0;
    addLayer8("indices", 2, 2, 1);
    addPalette("pal").entries[1] = 0x00ABCDEF;

    Layer32bpp& channel = addLayer32("channel", 4, 4, 0);
    create("spriteAlphachanelKeytrack32bpp channel picture constSprite 0 0 1 1")->run(0.0f);
    // The 2x2 picture covers columns and rows 1 and 2. Its alpha of 0x10 puts half of white on
    // black, 127.5 stored as 0x7F.
    EXPECT_THAT(test::row(channel, 1), ::testing::ElementsAre(0u, 0u, 0x007F7F7Fu, 0u));
    EXPECT_THAT(test::row(channel, 2), ::testing::ElementsAre(0u, 0x007F7F7Fu, 0x007F7F7Fu, 0u));

    Layer32bpp& mapped = addLayer32("mapped", 4, 4, 0);
    create("spriteAlphamapKeytrack32bpp mapped picture alpha constSprite 0 0 1 1")->run(0.0f);
    // Both upper pixels are missing for different reasons: the left one is all zero in the
    // picture, the right one has alpha 0 in the layer.
    EXPECT_THAT(test::row(mapped, 1), ::testing::ElementsAre(0u, 0u, 0u, 0u));
    // At alpha 32 the picture's pixel arrives unchanged, including its top byte 0x10.
    EXPECT_THAT(test::row(mapped, 2), ::testing::ElementsAre(0u, 0x10FFFFFFu, 0x10FFFFFFu, 0u));

    Layer32bpp& bitmap = addLayer32("bitmap", 4, 4, 0);
    create("spriteBitmapKeytrack32bpp bitmap indices pal constSprite 0 0 1 1")->run(0.0f);
    EXPECT_THAT(test::row(bitmap, 1), ::testing::ElementsAre(0u, 0x00ABCDEFu, 0x00ABCDEFu, 0u));
    // This kind draws nothing at scale 1.5. The three pixels it would cover fit into the target,
    // so clipping is not the cause.
    auto scaled = create("spriteBitmapKeytrack32bpp bitmap indices pal constSprite 0 0 1.5 1.5");
    std::fill_n(bitmap.pixels32(), 16, 0u);
    scaled->run(0.0f);
    // The second run repeats the check with 1.5 as the remembered scale too.
    scaled->run(0.1f);
    EXPECT_THAT(test::pixelsOf(bitmap), Each(0u));
}

// A font picture 2 pixels wide whose cell k is one row of the value k + 1.
Layer32bpp& addNumberedFont(test::ComponentFixture&, Layer32bpp& image) {
    for (int k = 0; k < Font::kLetterCount; ++k) {
        // Each cell is a single row of two pixels, so cell k starts at index 2 * k. Adding 1 keeps
        // cell 0 apart from the empty value 0.
        image.pixels32()[2 * k] = image.pixels32()[2 * k + 1] = static_cast<std::uint32_t>(k + 1);
    }
    return image;
}

TEST_F(SpriteTextComponentsTest, PutStringKeytrackWritesTheTextAtThePlacement) {
    addNumberedFont(*this, addLayer32("police", 2, Font::kLetterCount));
    Layer32bpp& target = addLayer32("target", 32, 4, 0);
    create(
        "PutStringKeytrack32bpp target police constSprite -0.5 0 1 1 constInt 32 "
        "constFloat 6 AB_1")
        ->run(0.0f);
    // A centre of y = 0 on four rows gives row ceil(2 - 0.5) = 2. The letters start at column 7
    // and advance by (2 + 6) / 2 = 4 pixels.
    const std::vector<std::uint32_t> line = test::row(target, 2);
    EXPECT_EQ(line[7], 1u);    // A
    EXPECT_EQ(line[11], 2u);   // B
    EXPECT_EQ(line[15], 0u);   // the underscore advances only
    EXPECT_EQ(line[19], 28u);  // 1 is cell 27
}

TEST_F(SpriteTextComponentsTest, PutStringSlideDropsLaterLettersLater) {
    addNumberedFont(*this, addLayer32("police", 2, Font::kLetterCount));
    Layer32bpp& target = addLayer32("target", 32, 32, 0);
    auto slide =
        create("PutStringSlide32bpp target police constSprite 0 0.5 1 1 -0.5 constInt 32 0.25 AB");
    slide->run(0.5f);
    // Letter 0: s = 0.5, y = 0.5 + 0.5 - 1 = 0 -> row ceil(16 - 0.5) = 16.
    // Letter 1: s = 0, y = -0.5 -> row 8, and x = 0.25 units further (4 px).
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint32_t expected = 0;
            // The letter is two pixels wide, so its left column is (0 + 1) * 16 - 1 = 15. The
            // second one starts four further on, at 19.
            if (y == 16 && (x == 15 || x == 16))
                expected = 1;
            if (y == 8 && (x == 19 || x == 20))
                expected = 2;
            // Every pixel is compared, so a stray or doubled letter fails as well.
            ASSERT_EQ(target.pixels32()[y * 32 + x], expected) << x << "," << y;
        }
    }
}

TEST_F(SpriteTextComponentsTest, PutStringCoolGathersTheLettersIntoARow) {
    addNumberedFont(*this, addLayer32("police", 2, Font::kLetterCount));
    Layer32bpp& target = addLayer32("target", 200, 100, 0);
    auto cool = create(
        "PutStringCool32bpp target police constSprite -0.5 0 1 1 0.5 0.5 "
        "constInt 32 ABC");
    cool->run(1.0f);
    // At t = 1 the letters stand 0.03 units (3 px) apart on the placement.
    for (int i = 0; i < 3; ++i) {
        // u has to be computed in float. -0.5f + 0.03f lies slightly above -0.47, so letter 1
        // gives ceil(52.0000001) = 53 where exact decimals would give 52.
        const float u = -0.5f + 0.03f * static_cast<float>(i);
        const int x = static_cast<int>(std::ceil((u + 1.0) * 100 - 1.0));
        EXPECT_EQ(target.pixels32()[50 * 200 + x], static_cast<std::uint32_t>(i + 1)) << i;
    }
    // At t = 0 letter 0 is scattered by (amplX, sin(1) * amplY).
    std::fill_n(target.pixels32(), 200 * 100, 0u);
    cool->run(0.0f);
    // sin(1) * 0.5 is about 0.4207, so the row is ceil(1.4207 * 50 - 0.5) = ceil(70.54) = 71.
    const int y = static_cast<int>(std::ceil((std::sin(1.0) * 0.5 + 1.0) * 50 - 0.5));
    // The letter covers columns 99 and 100; this reads the right one.
    EXPECT_EQ(target.pixels32()[y * 200 + 100], 1u);  // x = -0.5 + 0.5 = 0
}

TEST(GeneratedFontTest, LoadsWithThePictureLoaderAsThirtySixCells) {
    const std::filesystem::path font = test::binaryDir() / "fixtures" / "police.pcx";
    // Stops here with the path in the message if the picture is absent, before the loader is
    // called.
    ASSERT_TRUE(std::filesystem::exists(font)) << font;
    const std::unique_ptr<Layer32bpp> image = ImageLoader::LoadLayer32bpp(font.string());
    // The row arithmetic below relies on this exact size, so a mismatch must end the test before
    // any pixel is read.
    ASSERT_EQ(image->width, 16);
    ASSERT_EQ(image->height, 16 * Font::kLetterCount);
    // Every cell has ink and a transparent (all-zero) border column.
    for (int cell = 0; cell < Font::kLetterCount; ++cell) {
        int ink = 0;
        for (int y = 0; y < 16; ++y) {
            // The cells are stacked vertically, 16 rows each, so row y of a cell lies cell * 16 +
            // y rows down.
            const std::uint32_t* row = image->pixels32() + (cell * 16 + y) * 16;
            EXPECT_EQ(row[0], 0u) << "cell " << cell;
            ink +=
                static_cast<int>(std::count_if(row, row + 16, [](std::uint32_t p) { return p; }));
        }
        // More than 20 of the 256 pixels must be set, so a blank or nearly blank cell fails.
        EXPECT_GT(ink, 20) << "cell " << cell;
    }
}

}  // namespace
}  // namespace halvane
