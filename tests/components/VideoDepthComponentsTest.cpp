/*
 * These tests check the components that play films, combine a picture with a light map, and work
 * on a depth buffer. Layers, palettes and tracks are registered by name, a component is built from
 * a script line that refers to those names, and run() is then judged by the pixels it leaves.
 * Targets are often larger than the output, so an untouched pixel behind it proves that nothing is
 * written too far. Script lines whose operands do not fit together must be refused with an exact
 * message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "PaletteVideoFixture.h"
#include "components/Combination.h"
#include "components/LayerKernelsScalar.h"
#include "components/LayerKernelsSse2.h"
#include "components/LutBuilders.h"
#include "components/VideoComponents.h"
#include "pixels/PixelOps.h"

namespace halvane {
namespace {

using ::testing::Each;

class VideoDepthComponentsTest : public test::PaletteVideoFixture {};

TEST_F(VideoDepthComponentsTest, FramesWrapIntoTheFilm) {
    struct Case {
        int value;
        int frame;
    };
    // Negative values count back from the end, so -1 shows frame 9 and -11 shows frame 9 again.
    // The extremes guard against overflow: INT_MIN is -2147483648, which lies 2 above a multiple
    // of 10, and INT_MAX ends in 7.
    const Case cases[] = {{0, 0},   {3, 3},   {13, 3},      {-1, 9},
                          {-10, 0}, {-11, 9}, {INT_MIN, 2}, {INT_MAX, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(wrapFrame(c.value, 10), c.frame) << c.value;
    }

    // A 64 x 640 film of ten 64 x 64 frames; pixel i holds i.
    Layer32bpp& film = addLayer32("film", 64, 640);
    for (int i = 0; i < film.pixelCount(); ++i) {
        film.pixels32()[i] = static_cast<std::uint32_t>(i);
    }
    // The target has one row more than a frame, so pixel 4096 is the first one a 64 x 64 frame
    // must not reach.
    Layer32bpp& target = addLayer32("target", 64, 65, 0xCAFEF00D);
    KeytrackInt& frame = addTrack<KeytrackInt>("frame", {0}, {0.0f});
    auto video = create("playVideo32bpp target film 10 frame constInt 32");
    for (const Case& c : {Case{13, 3}, Case{-1, 9}, Case{0, 0}}) {
        // The component was built once, so a changed key must be picked up by the next run().
        frame.setSingleKey(c.value);
        video->run(0.0f);
        // Frame f starts at film pixel f * 4096. The value 13 wraps to frame 3, so the first
        // target pixel must hold 12288.
        for (int j = 0; j < 4096; ++j) {
            ASSERT_EQ(target.pixels32()[j], static_cast<std::uint32_t>(c.frame * 4096 + j))
                << c.value << " " << j;
        }
        ASSERT_EQ(target.pixels32()[4096], 0xCAFEF00Du);  // one frame only
    }

    // The render mode applies: a saturating copy over the last frame.
    Layer32bpp& lit = addLayer32("lit", 64, 64, 0x01010101);
    create("playVideo32bpp lit film 10 constInt 0 constInt 33")->run(0.0f);
    // Pixel 5 of frame 0 holds 5, and 0x01010101 + 5 = 0x01010106. A plain copy would leave 5
    // here.
    EXPECT_EQ(lit.pixels32()[5], 0x01010106u);
}

TEST_F(VideoDepthComponentsTest, BitmapFilmsGoThroughThePalette) {
    // Three 4 x 3 frames in a 4 x 10 film (the last row is left over).
    Layer8bpp& film = addLayer8("film", 4, 10);
    // The 40 pixels hold their own index, so an expected palette index is also a position in the
    // film.
    for (int i = 0; i < film.pixelCount(); ++i) {
        film.pixels8()[i] = static_cast<std::uint8_t>(i);
    }
    Palette& palette = addPalette("pal");
    for (int k = 0; k < 256; ++k) {
        // The product is formed before the OR, so entry 24 is 0x80181818. Entries differ from one
        // another, and the set top bit shows that an entry reaches the target whole.
        palette.entries[k] = 0x00010101u * static_cast<std::uint32_t>(k) | 0x80000000u;
    }
    Layer32bpp& target = addLayer32("target", 4, 4, 7);
    KeytrackInt& frame = addTrack<KeytrackInt>("frame", {-1}, {0.0f});
    auto video = create("playBitmapVideo32bpp target film pal 3 frame");
    video->run(0.0f);
    for (int j = 0; j < 12; ++j) {
        // Ten rows give three frames of 3 rows, or 12 pixels each. The value -1 wraps to frame 2,
        // which starts at index 24.
        EXPECT_EQ(target.pixels32()[j], palette.entries[24 + j]) << j;
    }
    // The frame fills 12 of the 16 target pixels; the last row keeps its 7.
    EXPECT_EQ(target.pixels32()[12], 7u);
    frame.setSingleKey(4);
    video->run(0.0f);
    // The value 4 wraps to frame 1, which starts at index 12.
    EXPECT_EQ(target.pixels32()[0], palette.entries[12]);
}

TEST_F(VideoDepthComponentsTest, FilmsThatCannotHoldTheirFramesAreRejected) {
    addLayer32("film", 8, 6);
    addLayer8("film8", 8, 6);
    addLayer32("target", 8, 8);
    addLayer32("small", 4, 4);
    addPalette("pal");
    expectRejected("playVideo32bpp target film 0 constInt 0 constInt 32", "PlayVideo32bpp",
                   "film film (8x6) cannot hold 0 frames");
    expectRejected("playVideo32bpp target film -2 constInt 0 constInt 32", "PlayVideo32bpp",
                   "film film (8x6) cannot hold -2 frames");
    // Seven frames in six rows would leave less than one row for each frame.
    expectRejected("playVideo32bpp target film 7 constInt 0 constInt 32", "PlayVideo32bpp",
                   "film film (8x6) cannot hold 7 frames");
    // Two frames split the six rows into 8 x 3 = 24 pixels each, while this target has only 16.
    expectRejected("playVideo32bpp small film 2 constInt 0 constInt 32", "PlayVideo32bpp",
                   "target small (4x4) holds fewer pixels than a frame of film film (8x6)");
    expectRejected("playBitmapVideo32bpp target film8 pal 0 constInt 0", "PlayBitmapVideo32bpp",
                   "film film8 (8x6) cannot hold 0 frames");
    expectRejected("playBitmapVideo32bpp small film8 pal 2 constInt 0", "PlayBitmapVideo32bpp",
                   "target small (4x4) holds fewer pixels than a frame of film film8 (8x6)");
}

TEST_F(VideoDepthComponentsTest, CombinationAtLight128ReproducesThePalette) {
    Layer32bpp& lut = addLayer32("lut", 256, 256);
    Palette& palette = addPalette("pal");
    // A fixed seed gives the same palette and picture on every run, so a failure can be repeated.
    std::mt19937 rng(11);
    for (std::uint32_t& e : palette.entries) {
        e = rng() & 0x00FFFFFFu;
    }
    // The two colours are the ends of the shading: light 0 gives the first, and light 128 must
    // give back the palette entry exactly.
    buildShadingLut(lut.pixels32(), palette, 0x00000000, 0x00FFFFFF);
    Layer8bpp& picture = addLayer8("picture", 37, 5);
    for (int i = 0; i < picture.pixelCount(); ++i) {
        picture.pixels8()[i] = static_cast<std::uint8_t>(rng());
    }
    Layer8bpp& light = addLayer8("light", 37, 5, 128);
    Layer32bpp& target = addLayer32("target", 37, 6, 0x12345678);
    auto combine = create("combination32bpp target picture light lut");
    combine->run(0.0f);
    for (int i = 0; i < picture.pixelCount(); ++i) {
        ASSERT_EQ(target.pixels32()[i], palette.entries[picture.pixels8()[i]]) << i;
    }
    // The picture covers 37 * 5 = 185 pixels, so pixel 185 starts the spare sixth row and must
    // keep its fill.
    EXPECT_EQ(target.pixels32()[picture.pixelCount()], 0x12345678u);

    light.pixels8()[3] = 0;  // the dark colour
    combine->run(0.0f);
    EXPECT_EQ(target.pixels32()[3], 0u);

    // The light picks the row, the picture the column.
    lut.pixels32()[0x1234] = 0xFEEDFACE;
    // Light 0x12 and picture 0x34 address entry 0x12 * 256 + 0x34 = 0x1234. With the two swapped,
    // entry 0x3412 would be read and the marker missed.
    light.pixels8()[7] = 0x12;
    picture.pixels8()[7] = 0x34;
    combine->run(0.0f);
    EXPECT_EQ(target.pixels32()[7], 0xFEEDFACEu);
}

TEST_F(VideoDepthComponentsTest, CombinationKernelMatchesThePlainLoop) {
    std::mt19937 rng(12);
    std::vector<std::uint32_t> lut(kLutEntries);
    for (std::uint32_t& e : lut) {
        e = rng();
    }
    std::vector<std::uint8_t> picture(1100);
    std::vector<std::uint8_t> light(1100);
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<std::uint8_t>(rng());
        light[i] = static_cast<std::uint8_t>(rng());
    }
    // Below, at and across the blocks of 256 pixels.
    for (int count : {0, 1, 255, 256, 257, 1100}) {
        // Both outputs are one element longer than the largest count and start as 5. Comparing
        // whole vectors therefore also catches a write past count, and count 0 must change
        // nothing.
        std::vector<std::uint32_t> fast(1101, 5);
        std::vector<std::uint32_t> reference(1101, 5);
        sse2::combineThroughLut(fast.data(), picture.data(), light.data(), lut.data(), count);
        scalar::combineThroughLut(reference.data(), picture.data(), light.data(), lut.data(),
                                  count);
        ASSERT_EQ(fast, reference) << count;
    }
}

TEST_F(VideoDepthComponentsTest, CombinationRejectsWhatItWouldReadOrWritePast) {
    addLayer32("lut", 256, 256);
    addLayer32("tinyLut", 128, 128);
    addLayer32("target", 8, 8);
    addLayer32("smallTarget", 8, 7);
    addLayer8("picture", 8, 8);
    addLayer8("light", 8, 8);
    addLayer8("smallLight", 4, 8);
    // Two bytes can address entry 255 * 256 + 255 = 65535, so a table of 128 * 128 = 16384 entries
    // would be read past its end.
    expectRejected("combination32bpp target picture light tinyLut", "Combination32bpp",
                   "lookup table tinyLut (128x128) holds fewer than 256x256 pixels");
    expectRejected("combination32bpp smallTarget picture light lut", "Combination32bpp",
                   "target smallTarget (8x7) holds fewer pixels than picture picture (8x8)");
    // The picture sets the number of pixels processed, here 64, and the light map has only 32.
    expectRejected("combination32bpp target picture smallLight lut", "Combination32bpp",
                   "light map smallLight (4x8) holds fewer pixels than picture picture (8x8)");
}

TEST_F(VideoDepthComponentsTest, UpdateZbufferAdvancesTheStampAndClearsEvery128Frames) {
    Zbuffer& depth = addZbuffer("depth", 4, 4);
    auto update = create("updateZbuffer depth");
    for (int i = 0; i < 127; ++i) {
        update->run(0.0f);
    }
    // After 127 updates the top byte holds 127; the next update starts again at 0.
    EXPECT_EQ(depth.frameStamp, 0x7F000000u);
    // A nonzero entry is planted before the wrap, so the all-zero check below can pass only if
    // that update clears the buffer.
    depth.buffer.pixels32()[5] = 0x7F001234;
    update->run(0.0f);
    EXPECT_EQ(depth.frameStamp, 0u);
    EXPECT_THAT(test::pixelsOf(depth.buffer), Each(0u));
}

TEST_F(VideoDepthComponentsTest, FogFollowsTheDepthEntries) {
    Layer32bpp& screen = addLayer32("screen", 8, 4, 0x00204060);
    Zbuffer& depth = addZbuffer("depth", 8, 4);
    Color& fog = addColor("fog", 0x00C0C0C0);
    // The screen is both source and target, so the fog is applied in place.
    auto fogging = create("fogZbuffer32bpp screen screen depth fog");
    fogging->run(0.0f);  // freshly cleared: plain fog everywhere
    EXPECT_THAT(test::pixelsOf(screen), Each(0x00C0C0C0u));

    std::uint32_t* z = depth.buffer.pixels32();
    z[0] = 0x00010000;  // a bit of 16-23 set: unfogged
    z[1] = 0x0000F800;  // bits 11-15 all set: level 1
    z[2] = 0x7F000000;  // the stamp plays no part: plain fog
    z[3] = 0x00FF0000;
    fog.value = 0x00FFFFFF;  // read on every run
    // The first run left the screen in the fog colour. On black, what remains after the next run
    // is the fog's share alone.
    screen.fill(0x00000000, screen.pixelCount(), 32);
    fogging->run(0.0f);
    EXPECT_EQ(screen.pixels32()[0], 0u);
    // Level 1 leaves 7 in each channel, the whole part of 255 / 32.
    EXPECT_EQ(screen.pixels32()[1], 0x00070707u);
    EXPECT_EQ(screen.pixels32()[2], 0x00FFFFFFu);
    EXPECT_EQ(screen.pixels32()[3], 0u);
    // Entry 4 was not written and is still zero, so it shows plain fog in the new colour.
    EXPECT_EQ(screen.pixels32()[4], 0x00FFFFFFu);
}

TEST_F(VideoDepthComponentsTest, FogRejectsADepthBufferSmallerThanTheScreen) {
    addLayer32("screen", 8, 4);
    addZbuffer("depth", 8, 3);
    addColor("fog", 0);
    expectRejected("fogZbuffer32bpp screen screen depth fog", "FogZbuffer32bpp",
                   "depth buffer depth (8x3) holds fewer entries than screen screen (8x4)");
}

}  // namespace
}  // namespace halvane
