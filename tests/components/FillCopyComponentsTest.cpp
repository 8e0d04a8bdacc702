/*
 * Runs fill, copy, crop and scale components on small layers and compares the resulting pixels
 * with values worked out by hand or by a plain loop. In the fixture tests, layers, palettes and
 * colours go into the repository under a name first, then create builds a component from a script
 * line that refers to those names, and run draws at a chosen local time. Further tests hold the
 * SSE2 kernels against their scalar counterparts and check that unsuitable sizes are refused at
 * creation, before a run can touch a pixel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "ComponentFixture.h"
#include "base/Error.h"
#include "base/LogStream.h"
#include "components/FillComponents.h"
#include "components/LayerKernelsScalar.h"
#include "components/LayerKernelsSse2.h"
#include "pixels/PixelOps.h"

namespace halvane {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

class FillCopyComponentsTest : public test::ComponentFixture {};

TEST_F(FillCopyComponentsTest, FadeLayerRisesThroughTheLevelsThenFillsPlain) {
    Layer32bpp& target = addLayer32("target", 4, 3, 0x00000000);
    auto fade = create("fadeLayer32bpp target constColor 255 255 255");
    fade->run(0.5f);  // trunc(0.5 * 32 + 1) = level 17
    const std::uint32_t level17 = pixelop::level<17>(0x00FFFFFFu, 0u);
    EXPECT_THAT(test::pixelsOf(target), Each(level17));
    // 255/2 + 255/32 in whole numbers is 127 + 7 = 134, or 0x86, in each colour byte.
    EXPECT_EQ(level17, 0x00868686u);  // s/2 + s/32

    fade->run(2.0f);
    EXPECT_THAT(test::pixelsOf(target), Each(0x00FFFFFFu));

    // trunc(t * 32 + 1) gives 1 for 0, 32 for 0.97 (32.04) and 33 for 1; at -0.5 it would be -15,
    // which is raised to 0.
    EXPECT_EQ(FadeLayer32bpp::modeAt(0.0f), 1);
    EXPECT_EQ(FadeLayer32bpp::modeAt(0.97f), 32);  // opaque from 31/32 on
    EXPECT_EQ(FadeLayer32bpp::modeAt(1.0f), 33);   // exactly 1: saturating add
    EXPECT_EQ(FadeLayer32bpp::modeAt(-0.5f), 0);
}

TEST_F(FillCopyComponentsTest, FadeColorsInterpolatesTheColourChannels) {
    Layer32bpp& target = addLayer32("target", 3, 2, 0x00123456);
    auto fade = create("fadeColors32bpp target constColor 0 0 0 constColor 0 0 255 constInt 32");
    fade->run(0.5f);
    EXPECT_THAT(test::pixelsOf(target), Each(0x0000007Fu));  // trunc(255 * 0.5)
    fade->run(3.0f);
    EXPECT_THAT(test::pixelsOf(target), Each(0x000000FFu));
    // Per channel, a + (b - a) * t: 0x20 + 128/4 = 0x40, 0x40 + 128/4 = 0x60, and 0x80 + 96/4 =
    // 0x98.
    EXPECT_EQ(FadeColors32bpp::colourAt(0x00204080, 0x00A0C0E0, 0.25f), 0x00406098u);
    EXPECT_EQ(FadeColors32bpp::colourAt(0x00FF00FF, 0x000000FF, -2.0f), 0x00FF00FFu);
}

TEST_F(FillCopyComponentsTest, FillsReadTheColourAgainOnEveryRun) {
    Layer32bpp& target = addLayer32("target", 2, 2, 0x00010101);
    auto colour = std::make_unique<ColorSymbol>(Color{0x00202020});
    // Taken before the move. Moving the unique_ptr hands over ownership but leaves the symbol
    // where it is, so this pointer can change the colour after the repository has it.
    Color* value = colour->value();
    Repository::instance().add(std::move(colour), "ink");
    auto fill = create("fillColor32bpp target ink constInt 33");
    fill->run(0.0f);
    EXPECT_THAT(test::pixelsOf(target), Each(pixelop::addSaturate7(0x00202020u, 0x00010101u)));
    value->value = 0x00ABCDEF;
    auto plain = create("fillColor32bpp target ink constInt 32");
    plain->run(0.0f);
    EXPECT_THAT(test::pixelsOf(target), Each(0x00ABCDEFu));

    Layer8bpp& bytes = addLayer8("bytes", 3, 1, 7);
    create("fillColor8bpp bytes 258")->run(0.0f);  // low byte kept
    EXPECT_THAT(std::vector<std::uint8_t>(bytes.pixels8(), bytes.pixels8() + 3), Each(2));

    // 511 is 0x1FF, of which the low byte 0xFF goes into the top byte; the colour ABCDEF from the
    // previous fill stays.
    create("fillAlphachannel32bpp target 511")->run(0.0f);
    EXPECT_THAT(test::pixelsOf(target), Each(0xFFABCDEFu));
}

TEST_F(FillCopyComponentsTest, CopiesTheSmallerCountAsAFlatArray) {
    Layer32bpp& target = addLayer32("target", 640, 480, 0x00111111);
    addLayer32("source", 320, 200, 0x00222222);
    create("copyLayer32bpp target source constInt 32")->run(0.0f);
    const std::vector<std::uint32_t> pixels = test::pixelsOf(target);
    // The count is 320 * 200 = 64000, the smaller of the two sizes. Copied as one run it fills
    // 64000 / 640 = 100 full target rows, not a 320 x 200 rectangle.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x00222222u), 64000);
    EXPECT_EQ(pixels[63999], 0x00222222u);  // row 99, last column
    EXPECT_EQ(pixels[64000], 0x00111111u);

    // A span copy in mode 33 saturates every byte.
    Layer32bpp& add = addLayer32("add", 2, 1, 0x80808080);
    addLayer32("half", 2, 1, 0x80808080);
    create("copyLayer32bpp add half constInt 33")->run(0.0f);
    EXPECT_THAT(test::pixelsOf(add), Each(0xFFFFFFFFu));
}

TEST_F(FillCopyComponentsTest, AlphaAndPaletteCopies) {
    Layer32bpp& target = addLayer32("target", 4, 1, 0x00000000);
    Layer8bpp& alpha = addLayer8("alpha", 4, 1);
    const std::uint8_t a[4] = {0, 16, 32, 255};
    std::copy(a, a + 4, alpha.pixels8());
    addLayer32("white", 4, 1, 0x00FFFFFF);

    // Alpha acts on a scale of 32: 16 gives 255 * 16 / 32 = 127 (0x7F), and 32 and 255 both copy
    // the source unchanged.
    create("copyLayerAlphamap32bpp target white alpha")->run(0.0f);
    EXPECT_THAT(test::pixelsOf(target), ElementsAre(0u, 0x007F7F7Fu, 0x00FFFFFFu, 0x00FFFFFFu));

    // Puts the map into the top bytes of the pixels just written, making target a source with its
    // own alpha for the next copy. These steps cannot be swapped.
    create("copyAlphachannel32bpp target alpha")->run(0.0f);
    EXPECT_THAT(test::pixelsOf(target),
                ElementsAre(0x00000000u, 0x107F7F7Fu, 0x20FFFFFFu, 0xFFFFFFFFu));

    Layer32bpp& over = addLayer32("over", 4, 1, 0x00000000);
    // Alpha now comes from each source pixel's top byte: 0x10 halves 0x7F to 0x3F and leaves the
    // top byte 0, while 0x20 and 0xFF copy the whole pixel, top byte included.
    create("copyLayerAlphachanel32bpp over target")->run(0.0f);
    EXPECT_THAT(test::pixelsOf(over), ElementsAre(0u, 0x003F3F3Fu, 0x20FFFFFFu, 0xFFFFFFFFu));

    Palette& palette = addPalette("pal");
    for (int i = 0; i < 256; ++i) {
        palette.entries[i] = 0x00010000u * static_cast<std::uint32_t>(i);
    }
    create("copyBitmapLayer32bpp over alpha pal")->run(0.0f);
    EXPECT_THAT(test::pixelsOf(over), ElementsAre(0u, 0x00100000u, 0x00200000u, 0x00FF0000u));

    Layer8bpp& bytes = addLayer8("bytes", 2, 1, 9);
    create("copyLayer8bpp bytes alpha")->run(0.0f);
    EXPECT_THAT(std::vector<std::uint8_t>(bytes.pixels8(), bytes.pixels8() + 2),
                ElementsAre(0, 16));

    Layer32bpp& lit = addLayer32("lit", 4, 1, 0x00000000);
    create("fillColorAlphamap32bpp lit constColor 255 255 255 alpha")->run(0.0f);
    EXPECT_THAT(test::pixelsOf(lit), ElementsAre(0u, 0x007F7F7Fu, 0x00FFFFFFu, 0x00FFFFFFu));
}

TEST_F(FillCopyComponentsTest, CropCopiesTheTargetSizedWindow) {
    Layer32bpp& source = addLayer32("source", 4, 3);
    for (int i = 0; i < 12; ++i) {
        source.pixels32()[i] = static_cast<std::uint32_t>(i);
    }
    Layer32bpp& target = addLayer32("target", 2, 2, 99);
    target.posX = 1;  // crop puts the drawing position back to (0, 0)
    // The window starts at column 2, row 1 of a 4-wide source: 1 * 4 + 2 = 6, then 7, and one row
    // further 10 and 11.
    create("crop target source 2 1")->run(0.0f);
    EXPECT_THAT(test::pixelsOf(target), ElementsAre(6u, 7u, 10u, 11u));
}

TEST_F(FillCopyComponentsTest, ScaleDownFillsTheTopLeftQuarter) {
    Layer32bpp& source = addLayer32("source", 16, 12);
    std::mt19937 random(3);
    for (int i = 0; i < 16 * 12; ++i) {
        source.pixels32()[i] = static_cast<std::uint32_t>(random());
    }
    const std::vector<std::uint32_t> original = test::pixelsOf(source);
    Layer32bpp& target = addLayer32("target", 16, 12, 0x00ABCDEF);
    create("scaleDown32bpp target source")->run(0.0f);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t got = target.pixels32()[y * 16 + x];
            if (x >= 8 || y >= 6) {
                ASSERT_EQ(got, 0x00ABCDEFu) << x << "," << y;
                continue;
            }
            std::uint32_t expected = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                std::uint32_t sum = 0;
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t p = original[(2 * y + k / 2) * 16 + 2 * x + k % 2];
                    // Each sample is quartered before the sum, so four times 255 gives 4 * 63 =
                    // 252. The sum never leaves its byte, and the top byte of the expected pixel
                    // stays 0.
                    sum += ((p >> shift) & 0xFF) >> 2;
                }
                expected |= sum << shift;
            }
            ASSERT_EQ(got, expected) << x << "," << y;
        }
    }
    // The same layer as target and source shrinks into its own quarter.
    create("scaleDown32bpp source source")->run(0.0f);
    // target still holds the result made from the untouched source, so equality shows that
    // shrinking in place did not read pixels it had already overwritten.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(source.pixels32()[y * 16 + x], target.pixels32()[y * 16 + x]);
        }
    }
}

TEST(LayerKernelsTest, VectorLoopsMatchTheScalarReference) {
    std::mt19937 random(11);
    // Width or height 1 halves to 0 and must write nothing; odd sizes halve downwards, 7 to 3, and
    // the mix of widths covers both vector blocks and leftovers.
    for (int sw : {1, 2, 7, 8, 9, 17, 40}) {
        for (int sh : {1, 2, 5}) {
            std::vector<std::uint32_t> src(sw * sh);
            for (auto& p : src)
                p = static_cast<std::uint32_t>(random());
            // Both are filled with 5 and compared in full, so a stray write by one version outside
            // the halved area shows up.
            std::vector<std::uint32_t> fast(sw * sh, 5), reference(sw * sh, 5);
            // The output rows keep the source's row length, as the component's do.
            const ConstPixelView32 from(src.data(), sw, sh, sw);
            sse2::scaleDownHalf(PixelView32{fast.data(), sw / 2, sh / 2, sw}, from);
            scalar::scaleDownHalf(PixelView32{reference.data(), sw / 2, sh / 2, sw}, from);
            ASSERT_EQ(fast, reference) << sw << "x" << sh;
        }
    }
    // An SSE2 register holds four 32-bit pixels or 16 bytes: 16 is a whole block, 37 leaves a
    // remainder, and 0 must touch nothing.
    for (int n : {0, 3, 16, 37}) {
        std::vector<std::uint32_t> base(n);
        std::vector<std::uint8_t> alpha(n);
        for (int i = 0; i < n; ++i) {
            base[i] = static_cast<std::uint32_t>(random());
            alpha[i] = static_cast<std::uint8_t>(random());
        }
        std::vector<std::uint32_t> fast = base, reference = base;
        sse2::copyAlphaBytes(fast.data(), alpha.data(), n);
        scalar::copyAlphaBytes(reference.data(), alpha.data(), n);
        ASSERT_EQ(fast, reference) << n;
        fast = reference = base;
        sse2::setAlphaBytes(fast.data(), n, 0x5A);
        scalar::setAlphaBytes(reference.data(), n, 0x5A);
        ASSERT_EQ(fast, reference) << n;
    }
}

// Sizes that would make a run leave a layer are refused when the component
// is created, with a message naming the component, the script and the symbols.
TEST_F(FillCopyComponentsTest, RefusesSymbolsTooSmallForTheirRole) {
    addLayer32("big", 8, 8);
    addLayer32("small", 4, 4);
    addLayer32("wide", 16, 4);
    addLayer32("empty", 0, 0);
    addLayer8("map", 4, 4);
    addLayer8("byte", 1, 1);
    addPalette("pal");
    struct Case {
        const char* line;
        const char* component;
        const char* detail;
    };
    // The layers differ in pixel count and in shape, since some roles need enough pixels and
    // others enough width and height. The crop at x = 5 fails because 5 + 4 = 9 exceeds the width
    // 8.
    const Case cases[] = {
        {"fillColorAlphamap32bpp big constColor 1 2 3 map", "FillColorAlphamap32bpp",
         "alpha map map (4x4) holds fewer pixels than target big (8x8)"},
        {"copyLayerAlphamap32bpp big big map", "CopyLayerAlphamap32bpp", "alpha map map (4x4)"},
        {"copyAlphachannel32bpp big map", "CopyAlphachannel32bpp",
         "source map (4x4) holds fewer pixels than target big (8x8)"},
        {"scaleDown32bpp small wide", "ScaleDown32bpp", "target small (4x4) must hold 32 pixels"},
        {"crop small big 5 0", "Crop32bpp", "does not lie inside source big (8x8)"},
        {"crop small big -1 0", "Crop32bpp", "at (-1, 0)"},
        {"crop big small 0 0", "Crop32bpp", "target big (8x8)"},
        {"copyLayerWrapAround32bpp big empty constInt 0 constInt 0 constInt 32",
         "CopyLayerWrapAround32bpp", "source empty (0x0) cannot be tiled"},
        {"copyLayerRandomOffset32bpp big empty 4 4 1 constInt 32", "CopyLayerRandomOffset32bpp",
         "source empty (0x0) cannot be tiled"},
        {"spriteAlphamapKeytrack32bpp big big map constSprite 0 0 1 1",
         "SpriteAlphamapKeytrack32bpp", "alpha map map (4x4) is smaller than picture big (8x8)"},
        {"PutStringKeytrack32bpp big small constSprite 0 0 1 1 constInt 32 constFloat 1 HI",
         "PutStringKeytrack32bpp", "font picture small (4x4) needs at least 36 rows"},
    };
    for (const Case& c : cases) {
        // Starts an empty log for this case, so the texts found below cannot come from the
        // previous one.
        logstream::instance().reset();
        logstream::instance().open();
        try {
            create(c.line);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const error& e) {
            // The exception names only the component; the script, symbols and sizes are in the
            // log.
            EXPECT_EQ(e.message(), std::string(c.component) + " : bad parameters") << c.line;
        }
        logstream::instance().close();
        const std::string log = test::readFile("logfile.txt");
        EXPECT_NE(log.find(std::string("Fatal: ") + c.component + " (main.txt) : "),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.detail), std::string::npos) << c.line << "\n" << log;
    }
}

}  // namespace
}  // namespace halvane
