/*
 * Checks how sprites are placed, clipped, scaled and blended, by drawing small hand-made pictures
 * and comparing the target's pixels with values worked out in advance. The typical path is to
 * build a target and a picture, set the sprite's public fields, call one of the four draw methods
 * with a clip window, and read the target back. Sprite fields persist between draws, so within a
 * test each step builds on the scale, position and flags left by the one before. Later tests
 * replace hand-written values by guard words around the memory and by a per-pixel reference model.
 * The last three bypass the sprite and compare row kernels directly with their scalar
 * counterparts, over the same input.
 */
#include "pixels/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "PixelFixture.h"
#include "pixels/RenderMode.h"
#include "pixels/SpriteKernels.h"
#include "pixels/SpriteKernelsScalar.h"
#include "pixels/SpriteKernelsSse2.h"

namespace halvane {
namespace {

using test::makeLayer32;
using test::makeLayer8;
using test::row;
using ::testing::ElementsAre;

// It is neither zero nor a value the pictures use, so a pixel left alone can be told from one
// overwritten with zero.
constexpr std::uint32_t B = 0x00101010;  // background of the targets

TEST(SpriteTest, SetPositionCentresAtTheScaleHeldNow) {
    auto target = makeLayer32(640, 480);
    auto picture = makeLayer32(32, 32, 1u);
    Sprite sprite(*picture);
    // Position 0,0 is the middle of the target, and x, y receive the corner: 640 / 2 - 32 / 2 =
    // 304 and 480 / 2 - 32 / 2 = 224.
    sprite.setPosition(0.0f, 0.0f, *target);
    EXPECT_EQ(sprite.x, 304);
    EXPECT_EQ(sprite.y, 224);

    // A scale set before the position is taken into account; set after, the
    // corner stays and the picture grows right and down.
    sprite.scaleX = sprite.scaleY = 2.0f;
    // The call has to be repeated because the corner is computed once, from the scales of that
    // moment: the picture is now 64 wide, so 320 - 32 = 288.
    sprite.setPosition(0.0f, 0.0f, *target);
    EXPECT_EQ(sprite.x, 288);
    EXPECT_EQ(sprite.y, 208);
    // A fractional corner rounds up: 320 - 32 * 1.1 / 2 = 302.4.
    sprite.scaleX = 1.1f;
    sprite.setPosition(0.0f, 0.0f, *target);
    EXPECT_EQ(sprite.x, 303);
}

// Targets have two rows at least: a sprite whose y equals yMax is not drawn,
// so on a one-row target nothing would be.
TEST(SpriteTest, ClipsAtXMaxAndXMinExactly) {
    auto target = makeLayer32(8, 2, B);
    auto picture = makeLayer32(4, 1, {1, 2, 3, 4});
    Sprite sprite(*picture);
    // The window's bounds are inclusive: for this 8 by 2 target xMin is 0 and xMax is 7. It serves
    // the second target as well, since that has the same size.
    const ClipWindow window(*target);

    sprite.x = 7;  // x == xMax: rejected although column 7 is inside
    EXPECT_FALSE(sprite.clip(window));
    sprite.draw(*target, window);
    EXPECT_THAT(row(*target, 0), ElementsAre(B, B, B, B, B, B, B, B));

    sprite.x = 6;  // runs past xMax: cut so that column 7 is the last drawn
    sprite.draw(*target, window);
    EXPECT_EQ(sprite.drawW, 2);
    EXPECT_THAT(row(*target, 0), ElementsAre(B, B, B, B, B, B, 1, 2));

    // A fresh target is needed because the previous draw left pixels in columns 6 and 7 of the
    // first one.
    auto left = makeLayer32(8, 2, B);
    sprite.x = -2;  // left cut starts the source at column 2
    sprite.draw(*left, window);
    EXPECT_EQ(sprite.srcX0, 2 << 16);
    EXPECT_THAT(row(*left, 0), ElementsAre(3, 4, B, B, B, B, B, B));
    // The scaled width w' is 4 here, so the last picture column would land on -1, just outside the
    // window. Unlike the rule at xMax, this one gives up no visible column.
    sprite.x = -4;  // x <= xMin - w': rejected
    EXPECT_FALSE(sprite.clip(window));
}

TEST(SpriteTest, ScaledDrawingStepsInSixteenSixteen) {
    auto picture = makeLayer32(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    Sprite sprite(*picture);

    auto doubled = makeLayer32(8, 4, B);
    sprite.scaleX = sprite.scaleY = 2.0f;
    sprite.draw(*doubled, ClipWindow(*doubled));
    // The step is the source distance per target pixel, 65536 / 2 = 32768. Target column 3 reads
    // source column (3 * 32768) >> 16 = 1, which holds 2.
    EXPECT_EQ(sprite.stepX, 32768);
    EXPECT_THAT(row(*doubled, 0), ElementsAre(1, 1, 2, 2, 3, 3, 4, 4));
    EXPECT_THAT(row(*doubled, 1), ElementsAre(1, 1, 2, 2, 3, 3, 4, 4));
    EXPECT_THAT(row(*doubled, 3), ElementsAre(5, 5, 6, 6, 7, 7, 8, 8));

    auto halved = makeLayer32(4, 2, B);
    sprite.scaleX = sprite.scaleY = 0.5f;
    sprite.draw(*halved, ClipWindow(*halved));
    // At half size the step is two source pixels, so columns 0 and 1 read source columns 0 and 2.
    // The height shrinks from 2 to 1, which is why the second row keeps the background.
    EXPECT_EQ(sprite.stepX, 131072);
    EXPECT_THAT(row(*halved, 0), ElementsAre(1, 3, B, B));
    EXPECT_THAT(row(*halved, 1), ElementsAre(B, B, B, B));

    // Scaled and cut at the left: the source starts mid-pixel.
    auto cut = makeLayer32(4, 2, B);
    sprite.scaleX = 2.0f;
    sprite.scaleY = 0.5f;
    sprite.x = -3;
    sprite.y = 0;
    // Three target columns are cut off, so the first visible one starts at 3 * 32768, one and a
    // half source pixels in. The four columns read source columns 1, 2, 2 and 3. Starting at a
    // whole pixel instead would show 2, 2, 3, 3.
    sprite.draw(*cut, ClipWindow(*cut));
    EXPECT_THAT(row(*cut, 0), ElementsAre(2, 3, 3, 4));
}

TEST(SpriteTest, PlainKindKeyFlagDecidesWhichPixelsAreTransparent) {
    auto picture = makeLayer32(3, 1, {0x00000000, 0xFF000000, 0x00FFFFFF});
    Sprite sprite(*picture);
    auto keyed = makeLayer32(3, 2, B);
    // With keyFlag 0 a pixel is transparent only when its whole 32-bit word is zero. 0xFF000000
    // has no colour but a non-zero top byte, so it is drawn.
    sprite.draw(*keyed, ClipWindow(*keyed));
    EXPECT_THAT(row(*keyed, 0), ElementsAre(B, 0xFF000000, 0x00FFFFFF));

    auto opaque = makeLayer32(3, 2, B);
    sprite.keyFlag = 1;
    sprite.draw(*opaque, ClipWindow(*opaque));
    EXPECT_THAT(row(*opaque, 0), ElementsAre(0u, 0xFF000000, 0x00FFFFFF));

    // A translucency mode blends through the mode table, pixel by pixel:
    // level 16 of white over 0x101010 gives 0x7F7F7F + 0x080808.
    auto glenz = makeLayer32(3, 2, B);
    sprite.keyFlag = 0;
    // The zero pixel is still skipped before any blending. 0xFF000000 contributes no colour, so
    // only the halved background 0x080808 remains, and the top byte comes out as zero.
    sprite.mode = 16;
    sprite.draw(*glenz, ClipWindow(*glenz));
    EXPECT_THAT(row(*glenz, 0), ElementsAre(B, 0x00080808, 0x00878787));
}

TEST(SpriteTest, AlphaKindsTakeTheModeFromTheAlphaValue) {
    // Alpha bytes 0 (skip), 16 (half and half), 32 (copy), 33 (add), 200 (copy).
    auto picture = makeLayer32(5, 1, {0x00FFFFFF, 0x10FFFFFF, 0x20FFFFFF, 0x21404040, 0xC8123456});
    auto target = makeLayer32(5, 2, 0);
    Sprite sprite(*picture);
    // A copy keeps the alpha byte in the target, as in 0x20FFFFFF, while level 16 clears it. For
    // the add, the alpha byte passes through the blend too: 0x21 over zero is expected as 0x20.
    sprite.drawAlphachannel(*target, ClipWindow(*target));
    EXPECT_THAT(row(*target, 0), ElementsAre(0u, 0x007F7F7F, 0x20FFFFFF, 0x20404040, 0xC8123456));

    // The map repeats the picture's own alpha bytes, so both kinds must give identical targets,
    // including the undrawn second row.
    auto alphamap = makeLayer8(5, 1);
    const std::uint8_t levels[5] = {0, 16, 32, 33, 200};
    for (int i = 0; i < 5; ++i) {
        alphamap->pixels8()[i] = levels[i];
    }
    auto mapped = makeLayer32(5, 2, 0);
    Sprite masked(*picture);
    masked.setAlphamap(alphamap->pixels8());
    masked.drawAlphamap(*mapped, ClipWindow(*mapped));
    EXPECT_EQ(test::pixelsOf(*mapped), test::pixelsOf(*target));

    // Scaled, both kinds read the alpha at the stepped source position.
    auto pair = makeLayer32(2, 1, {0x10FFFFFF, 0x20ABCDEF});
    auto pairMap = makeLayer8(2, 1);
    pairMap->pixels8()[0] = 16;
    pairMap->pixels8()[1] = 32;
    for (int kind = 0; kind < 2; ++kind) {
        auto scaled = makeLayer32(4, 3, 0);
        Sprite big(*pair);
        big.scaleX = big.scaleY = 2.0f;
        big.setAlphamap(pairMap->pixels8());
        if (kind == 0) {
            big.drawAlphachannel(*scaled, ClipWindow(*scaled));
        } else {
            big.drawAlphamap(*scaled, ClipWindow(*scaled));
        }
        const auto expectedRow = ElementsAre(0x007F7F7Fu, 0x007F7F7Fu, 0x20ABCDEFu, 0x20ABCDEFu);
        EXPECT_THAT(row(*scaled, 0), expectedRow) << kind;
        EXPECT_THAT(row(*scaled, 1), expectedRow) << kind;
        EXPECT_THAT(row(*scaled, 2), ::testing::Each(0u)) << kind;
    }
}

TEST(SpriteTest, PaletteKindDrawsOnlyUnscaled) {
    auto indices = makeLayer8(3, 1);
    indices->pixels8()[0] = 0;
    indices->pixels8()[1] = 1;
    indices->pixels8()[2] = 2;
    Palette palette;
    palette.entries[0] = 0x000000AA;
    palette.entries[1] = 0x000000BB;
    palette.entries[2] = 0x000000CC;
    Sprite sprite(*indices);
    sprite.setPalette(&palette);

    auto all = makeLayer32(3, 2, B);
    sprite.drawBitmap(*all, ClipWindow(*all));
    EXPECT_THAT(row(*all, 0), ElementsAre(0xAAu, 0xBBu, 0xCCu));

    auto keyed = makeLayer32(3, 2, B);
    // The flag works the other way round than in draw: here 1 makes index 0 transparent and 0
    // draws it, while draw skips zero pixels when the flag is 0.
    sprite.keyFlag = 1;
    sprite.drawBitmap(*keyed, ClipWindow(*keyed));
    EXPECT_THAT(row(*keyed, 0), ElementsAre(B, 0xBBu, 0xCCu));

    auto scaled = makeLayer32(6, 2, B);
    // At this scale the picture would measure 4 by 1 and fit well inside the target, so the
    // unchanged background comes from the scale alone, not from clipping.
    sprite.scaleX = sprite.scaleY = 1.5f;
    sprite.drawBitmap(*scaled, ClipWindow(*scaled));
    EXPECT_EQ(test::pixelsOf(*scaled), std::vector<std::uint32_t>(12, B));
}

TEST(SpriteTest, NeverLeavesTheTargetOrThePicture) {
    // Target and picture sit inside guard words. A window larger than the
    // target, odd scales and far positions must neither write a guard word
    // nor bring a guard word (read past the picture) into the target.
    constexpr int kGuard = 64;
    constexpr std::uint32_t kWriteGuard = 0x00DEAD00;
    constexpr std::uint32_t kReadGuard = 0x20BADBAD;  // alpha 32: would be copied
    // Its alpha of 32 means copy, so draw and drawAlphachannel both store the ink unchanged. That
    // leaves background and ink as the only values allowed inside the target.
    constexpr std::uint32_t kInk = 0x20ABCDEF;
    std::vector<std::uint32_t> targetMemory(kGuard + 7 * 5 + kGuard, kWriteGuard);
    std::vector<std::uint32_t> pictureMemory(kGuard + 5 * 3 + kGuard, kReadGuard);
    std::fill_n(targetMemory.begin() + kGuard, 7 * 5, B);
    std::fill_n(pictureMemory.begin() + kGuard, 5 * 3, kInk);
    // The layer and the sprite work directly on the vectors' memory, just behind the first guard
    // block, so both vectors must stay alive and keep their size while drawing goes on.
    Layer32bpp target(targetMemory.data() + kGuard, 7, 5);
    Sprite sprite(pictureMemory.data() + kGuard, 5, 3);
    ClipWindow huge;
    huge.setBounds(-100, 100, -100, 100);
    // These cover sizes that truncate to zero (3 * 0.3), a width that loses a column (5 * 0.999999
    // gives 4), steps that fall just below 65536 or become huge or zero, and a negative scale.
    const float scales[] = {0.3f, 0.999999f, 1.0f, 1.0000001f, 2.7f, 1e6f, 1e-7f, -1.0f};
    for (float sx : scales) {
        for (float sy : scales) {
            // The range runs from well left of the 7-pixel target to past its right edge, and y
            // follows at half the pace. The target isn't reset between draws, so one stray write
            // anywhere in the loops stays visible to the checks below.
            for (int x = -12; x <= 9; ++x) {
                sprite.scaleX = sx;
                sprite.scaleY = sy;
                sprite.x = x;
                sprite.y = x / 2;
                sprite.keyFlag = x & 1;
                sprite.draw(target, huge);
                sprite.drawAlphachannel(target, huge);
            }
        }
    }
    sprite.scaleX = sprite.scaleY = 1.0f;
    // Both coordinates lie far outside the range of int, so the conversion to a corner has to cope
    // with them without bringing the sprite over a guard.
    sprite.setPosition(1e30f, -1e30f, target);
    sprite.draw(target, huge);
    for (int i = 0; i < kGuard; ++i) {
        ASSERT_EQ(targetMemory[i], kWriteGuard);
        ASSERT_EQ(targetMemory[kGuard + 35 + i], kWriteGuard);
    }
    for (int i = 0; i < 35; ++i) {
        ASSERT_TRUE(targetMemory[kGuard + i] == B || targetMemory[kGuard + i] == kInk) << i;
    }
    // Without this check the test would also pass if every placement were rejected.
    EXPECT_EQ(targetMemory[kGuard], kInk);  // something was drawn
}

// Every kind against a per-target-pixel formulation: target column tx shows
// source column ((tx - x) * stepX) >> 16, rows alike, inside the clip and the
// reject rules; random positions, scales, modes and flags.
TEST(SpriteTest, MatchesAPerPixelReferenceOnRandomPlacements) {
    // A fixed seed keeps the random sequence repeatable, so a failing round can be run again.
    std::mt19937 random(2024);
    auto picture = makeLayer32(9, 7);
    auto indices = makeLayer8(9, 7);
    auto alphamap = makeLayer8(9, 7);
    // Zero is listed twice to make transparent pixels more frequent. The rest cover blends, the
    // plain copy at 32, the special values 33 to 35 and a large opaque value.
    const std::uint8_t alphas[] = {0, 0, 16, 32, 33, 34, 35, 7, 200};
    for (int i = 0; i < 63; ++i) {
        const std::uint8_t a = alphas[random() % std::size(alphas)];
        // About one pixel in five is wholly zero, to exercise the key test of draw. Others have
        // alpha 0 with a colour, which draw paints but drawAlphachannel skips.
        picture->pixels32()[i] =
            (random() % 5 == 0) ? 0u
                                : (static_cast<std::uint32_t>(a) << 24) | (random() & 0xFFFFFF);
        indices->pixels8()[i] = static_cast<std::uint8_t>(random() % 3);
        alphamap->pixels8()[i] = alphas[random() % std::size(alphas)];
    }
    // Entries differ from one another and entry 0 is 5, not zero, so drawing index 0 and skipping
    // it give different results.
    Palette palette;
    for (int i = 0; i < 256; ++i)
        palette.entries[i] = 0x00100000u * static_cast<std::uint32_t>(i) + 5;
    const float scales[] = {1.0f, 2.0f, 0.5f, 1.5f, 0.7f, 3.0f};
    const auto& ops = spritekernel::alphaOps();

    int drawnRounds = 0;
    for (int round = 0; round < 400; ++round) {
        const int kind = static_cast<int>(random() % 4);
        const float sx = scales[random() % std::size(scales)];
        const float sy = scales[random() % std::size(scales)];
        // x runs from -15 to 24 and y from -12 to 17, so placements fall inside, across and wholly
        // beyond each edge of the window.
        const int x = static_cast<int>(random() % 40) - 15;
        const int y = static_cast<int>(random() % 30) - 12;
        const int mode = static_cast<int>(random() % 36);
        const int keyFlag = static_cast<int>(random() % 2);
        ClipWindow window;
        window.setBounds(2 + static_cast<int>(random() % 3), 15 - static_cast<int>(random() % 3),
                         1 + static_cast<int>(random() % 3), 20 - static_cast<int>(random() % 3));

        auto target = makeLayer32(24, 18);
        // A random background makes a blend with the wrong target pixel show up, which a uniform
        // one would hide.
        for (int i = 0; i < 24 * 18; ++i)
            target->pixels32()[i] = static_cast<std::uint32_t>(random());
        std::vector<std::uint32_t> expected = test::pixelsOf(*target);
        const std::vector<std::uint32_t> before = expected;

        // The palette kind reads 8-bit indices and the other three read 32-bit pixels, so the
        // source layer depends on the kind.
        Sprite sprite = kind == 3 ? Sprite(*indices) : Sprite(*picture);
        sprite.x = x;
        sprite.y = y;
        sprite.scaleX = sx;
        sprite.scaleY = sy;
        sprite.mode = mode;
        sprite.keyFlag = keyFlag;
        // Map and palette are set for all kinds, and the reference uses each for one kind only, so
        // a kind that wrongly consulted them would differ.
        sprite.setAlphamap(alphamap->pixels8());
        sprite.setPalette(&palette);

        // Size and step both truncate. For scale 1.5 the width is 13 and the step 43690, so the
        // last column reads (12 * 43690) >> 16 = 7, still inside the nine-column picture.
        const int w = static_cast<int>(9 * sx);
        const int h = static_cast<int>(7 * sy);
        const auto stepX = static_cast<std::int64_t>(65536.0 / sx);
        const auto stepY = static_cast<std::int64_t>(65536.0 / sy);
        // The rule is uneven: at the high side a sprite starting exactly on xMax or yMax is
        // refused although that line is drawable, while at the low side only sprites with nothing
        // visible are refused.
        const bool rejected = x >= window.xMax || y >= window.yMax || x <= window.xMin - w ||
                              y <= window.yMin - h || (kind == 3 && (sx != 1.0f || sy != 1.0f));
        if (!rejected) {
            for (int ty = std::max(y, window.yMin); ty <= std::min(y + h - 1, window.yMax); ++ty) {
                for (int tx = std::max(x, window.xMin); tx <= std::min(x + w - 1, window.xMax);
                     ++tx) {
                    // The distance is taken from the sprite's own corner, not from the clipped
                    // edge, so clipping hides pixels without shifting the picture.
                    const int col = static_cast<int>(((tx - x) * stepX) >> 16);
                    const int rowIndex = static_cast<int>(((ty - y) * stepY) >> 16);
                    const int at = rowIndex * 9 + col;
                    std::uint32_t& d = expected[ty * 24 + tx];
                    const std::uint32_t s = picture->pixels32()[at];
                    // Kinds 0 to 3 stand for draw, drawAlphamap, drawAlphachannel and drawBitmap,
                    // and must match the switch below. The two alpha kinds share one table of
                    // operations and differ only in where the index comes from.
                    if (kind == 0) {
                        if (keyFlag == 1 || s != 0)
                            d = modeTable[mode](s, d);
                    } else if (kind == 1) {
                        if (alphamap->pixels8()[at] != 0)
                            d = ops[alphamap->pixels8()[at]](s, d);
                    } else if (kind == 2) {
                        if ((s >> 24) != 0)
                            d = ops[s >> 24](s, d);
                    } else {
                        const std::uint8_t index = indices->pixels8()[at];
                        if (keyFlag == 0 || index != 0)
                            d = palette.entries[index];
                    }
                }
            }
        }
        switch (kind) {
            case 0:
                sprite.draw(*target, window);
                break;
            case 1:
                sprite.drawAlphamap(*target, window);
                break;
            case 2:
                sprite.drawAlphachannel(*target, window);
                break;
            default:
                sprite.drawBitmap(*target, window);
                break;
        }
        // The whole target is compared, so a write outside the clip fails as surely as a wrong
        // colour. The message carries the placement needed to find the case again.
        ASSERT_EQ(test::pixelsOf(*target), expected)
            << "round " << round << " kind " << kind << " at " << x << "," << y << " scale " << sx
            << "x" << sy << " mode " << mode << " key " << keyFlag;
        drawnRounds += expected != before ? 1 : 0;
    }
    // A rejected placement only proves that nothing was touched, so enough rounds must change
    // pixels for the comparison to mean something.
    EXPECT_GT(drawnRounds, 100);  // a good share of the placements draw something
}

TEST(SpriteTest, VectorKeyedRowsMatchTheScalarReference) {
    std::mt19937 random(7);
    std::vector<std::uint32_t> src(37), base(37);
    for (int i = 0; i < 37; ++i) {
        // About a quarter of the source is zero, so groups of four mix skipped and drawn pixels.
        src[i] = (random() & 3) == 0 ? 0u : static_cast<std::uint32_t>(random());
        base[i] = static_cast<std::uint32_t>(random());
    }
    for (int mode = 0; mode < kRenderModeCount; ++mode) {
        // The counts cover an empty row, a tail without a full group, exactly one group, and nine
        // groups with one pixel left over. Whole vectors are compared, so a write beyond n would
        // show too.
        for (int n : {0, 3, 4, 37}) {
            std::vector<std::uint32_t> fast = base, reference = base;
            spritekernel::sse2::keyedRows()[mode](fast.data(), src.data(), n);
            spritekernel::scalar::keyedRows()[mode](reference.data(), src.data(), n);
            ASSERT_EQ(fast, reference) << "mode " << mode << " count " << n;
        }
    }
}

TEST(SpriteTest, VectorAlphaRowsMatchTheScalarReference) {
    // Runs of transparent, opaque and blending alpha values, so that every
    // kind of group of four (all skip, all copy, mixed) occurs.
    std::mt19937 random(5);
    const std::uint8_t pool[] = {0, 0, 0, 32, 200, 255, 16, 33, 34, 35, 1, 31};
    std::vector<std::uint32_t> src(61), base(61);
    std::vector<std::uint8_t> map(61);
    for (int i = 0; i < 61; ++i) {
        // Each group of four picks between two neighbouring pool entries. Group 0 can only get
        // zeros, group 2 mixes 0 and 32, and group 4 mixes 200 and 255, which are both copies.
        const std::uint8_t a = pool[(i / 4 + random() % 2) % std::size(pool)];
        map[i] = a;
        src[i] = (static_cast<std::uint32_t>(a) << 24) | (random() & 0x00FFFFFF);
        base[i] = static_cast<std::uint32_t>(random());
    }
    for (int n : {0, 4, 5, 61}) {
        std::vector<std::uint32_t> fast = base, reference = base;
        spritekernel::sse2::alphaChannelRow(fast.data(), src.data(), n);
        spritekernel::scalar::alphaChannelRow(reference.data(), src.data(), n);
        ASSERT_EQ(fast, reference) << n;
        // Both buffers go back to the same background, since the first pair of calls has already
        // changed them.
        fast = reference = base;
        spritekernel::sse2::alphaMapRow(fast.data(), src.data(), map.data(), n);
        spritekernel::scalar::alphaMapRow(reference.data(), src.data(), map.data(), n);
        ASSERT_EQ(fast, reference) << n;
    }
}

TEST(SpriteTest, VectorAlphaRowsMatchTheScalarReferenceForEveryGroupOfBoundaryValues) {
    // Every group of four drawn from the values around the edges of the alpha
    // classes (transparent 0, blends 31 and 33-35, copies 32, 36 and 255), so
    // each blend value sits in every lane beside copy-only and opaque lanes.
    const std::uint8_t values[] = {0, 31, 32, 33, 34, 35, 36, 255};
    constexpr int kValues = 8;
    constexpr int kGroups = kValues * kValues * kValues * kValues;
    // There are 8 * 8 * 8 * 8 = 4096 groups, or 16384 pixels. The length is a multiple of four, so
    // no tail is exercised here; the test above does that.
    const int n = 4 * kGroups;
    std::mt19937 random(11);
    std::vector<std::uint32_t> src(n), base(n);
    std::vector<std::uint8_t> map(n);
    for (int g = 0; g < kGroups; ++g) {
        // The group number is read as four base-8 digits, lowest first, one per lane. Group 10 has
        // the digits 2, 1, 0, 0 and so holds the alphas 32, 31, 0, 0.
        for (int lane = 0, code = g; lane < 4; ++lane, code /= kValues) {
            const int i = 4 * g + lane;
            map[i] = values[code % kValues];
            src[i] = (static_cast<std::uint32_t>(map[i]) << 24) | (random() & 0x00FFFFFF);
            base[i] = static_cast<std::uint32_t>(random());
        }
    }
    std::vector<std::uint32_t> fast = base, reference = base;
    // These calls go through the kernel entry points outside the sse2 and scalar namespaces,
    // unlike the two tests above, which name the SSE2 versions.
    spritekernel::alphaChannelRow(fast.data(), src.data(), n);
    spritekernel::scalar::alphaChannelRow(reference.data(), src.data(), n);
    // Comparing pixel by pixel lets a failure name the lane, alpha and group instead of printing
    // two vectors of 16384 values.
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(fast[i], reference[i])
            << "alpha channel, lane " << i % 4 << " alpha " << int{map[i]} << " in group " << i / 4;
    }
    fast = reference = base;
    spritekernel::alphaMapRow(fast.data(), src.data(), map.data(), n);
    spritekernel::scalar::alphaMapRow(reference.data(), src.data(), map.data(), n);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(fast[i], reference[i])
            << "alpha map, lane " << i % 4 << " alpha " << int{map[i]} << " in group " << i / 4;
    }
}

}  // namespace
}  // namespace halvane
