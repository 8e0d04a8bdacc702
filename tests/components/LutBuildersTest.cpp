/*
 * Checks the 256x256 colour tables that three components fill while they are created; no test
 * calls run(). In the shading and alpha tables the column is a palette index and the row a
 * position between two colours, while the palette product takes its row from the first palette and
 * its column from the second. Expected entries are recomputed in floating point and truncated, or
 * rounded for the product, and the top byte must come out zero. Tables that are too small must
 * fail at creation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PaletteVideoFixture.h"
#include "components/LutBuilders.h"

namespace halvane {
namespace {

class LutBuildersTest : public test::PaletteVideoFixture {
protected:
    // The fixed seed gives the same colours on each run, so a failure can be repeated.
    Palette& addRandomPalette(const char* name, unsigned seed) {
        Palette& p = addPalette(name);
        std::mt19937 rng(seed);
        for (std::uint32_t& e : p.entries) {
            e = rng();  // alpha bytes too: the tables must drop them
        }
        return p;
    }
    // k = 0 is the low byte, blue; 1 is green and 2 is red.
    static std::uint32_t channel(std::uint32_t p, int k) { return (p >> (8 * k)) & 0xFF; }
};

TEST_F(LutBuildersTest, ShadingRunsFromDarkThroughThePaletteTowardsLight) {
    // The fill value has a nonzero top byte, so an entry that was never written fails the checks
    // below.
    Layer32bpp& lut = addLayer32("lut", 256, 256, 0xDEADBEEF);
    const Palette& palette = addRandomPalette("pal", 1);
    create("shadingLut lut pal constColor 0 0 0 constColor 255 255 255");
    const std::uint32_t* t = lut.pixels32();
    for (int c = 0; c < 256; ++c) {
        const std::uint32_t p = palette.entries[c];
        ASSERT_EQ(t[c], 0u) << c;
        ASSERT_EQ(t[128 * 256 + c], p & 0x00FFFFFFu) << c;  // exact: the sums have no error
        for (int k = 0; k < 3; ++k) {
            // Row 255 lies 127/128 of the way from the palette colour to white.
            const double expected = channel(p, k) + (255.0 - channel(p, k)) * 127.0 / 128.0;
            ASSERT_EQ(channel(t[255 * 256 + c], k), static_cast<std::uint32_t>(expected)) << c;
            // Row 255 stops one step short of the light colour: a channel of 0 reaches 255 * 127 /
            // 128 = 253.008, stored as 253, the lowest value possible here.
            ASSERT_GE(channel(t[255 * 256 + c], k), 253u);
            // Row 64 lies half way from black.
            ASSERT_EQ(channel(t[64 * 256 + c], k), channel(p, k) / 2) << c;
        }
        ASSERT_EQ(t[255 * 256 + c] >> 24, 0u);
    }
}

TEST_F(LutBuildersTest, ShadingFallsWhenThePaletteLiesBelowTheDarkColour) {
    Layer32bpp& lut = addLayer32("lut", 256, 256);
    Palette& palette = addPalette("pal");
    palette.entries[3] = 0x00000000;
    // The channels now fall from row to row, which needs signed steps. At row 64 half of 200, 100
    // and 50 is left: 100, 50, 25, or 0x643219.
    create("shadingLut lut pal constColor 200 100 50 constColor 0 0 0");
    const std::uint32_t* t = lut.pixels32();
    EXPECT_EQ(t[3], 0x00C86432u);
    EXPECT_EQ(t[64 * 256 + 3], 0x00643219u);  // half way down to black
    EXPECT_EQ(t[128 * 256 + 3], 0u);
    EXPECT_EQ(t[255 * 256 + 3], 0u);
}

TEST_F(LutBuildersTest, AlphaTableBlendsRowByRow) {
    Layer32bpp& same = addLayer32("same", 256, 256);
    const Palette& a = addRandomPalette("a", 2);
    // Both ends are the same palette, so every step is zero and no row may drift from the palette
    // colour.
    create("alphaLut same a a");
    for (int r = 0; r < 256; ++r) {
        for (int c = 0; c < 256; ++c) {
            ASSERT_EQ(same.pixels32()[r * 256 + c], a.entries[c] & 0x00FFFFFFu) << r << " " << c;
        }
    }

    Layer32bpp& lut = addLayer32("lut", 256, 256);
    const Palette& b = addRandomPalette("b", 3);
    create("alphaLut lut a b");
    // Steps of 17 visit 16 rows, including the first and the last (15 * 17 = 255).
    for (int r = 0; r < 256; r += 17) {
        for (int c = 0; c < 256; ++c) {
            const std::uint32_t e = lut.pixels32()[r * 256 + c];
            for (int k = 0; k < 3; ++k) {
                const double ca = channel(a.entries[c], k);
                const double cb = channel(b.entries[c], k);
                // The divisor is 256, so the last row does not quite reach the second palette:
                // from 0 to 255 it gives 255 * 255 / 256 = 254.004, stored as 254.
                ASSERT_EQ(channel(e, k), static_cast<std::uint32_t>(ca + (cb - ca) * r / 256.0))
                    << r << " " << c;
            }
            ASSERT_EQ(e >> 24, 0u);
        }
    }
}

TEST_F(LutBuildersTest, PaletteProductIsARoundedDivisionBy255) {
    for (std::uint32_t x = 0; x < 256; ++x) {
        for (std::uint32_t y = 0; y < 256; ++y) {
            // All 65536 byte pairs are tried. For example 3 * 128 / 255 = 1.506 gives 2. A result
            // exactly on .5 cannot occur, since 2 * x * y is even and an odd multiple of 255 is
            // odd, so the rounding of ties does not matter.
            ASSERT_EQ(productByte(x, y), static_cast<std::uint32_t>(std::lround(x * y / 255.0)))
                << x << " " << y;
        }
    }
    Layer32bpp& lut = addLayer32("lut", 256, 256);
    const Palette& dark = addRandomPalette("dark", 4);
    Palette& light = addRandomPalette("light", 5);
    // White and black are planted at the ends of the second palette to give columns with a known
    // result: unchanged and zero.
    light.entries[255] = 0x00FFFFFF;
    light.entries[0] = 0x00000000;
    create("shadingLutPalette lut dark light");
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t* row = lut.pixels32() + i * 256;
        ASSERT_EQ(row[255], dark.entries[i] & 0x00FFFFFFu) << i;  // white leaves it unchanged
        ASSERT_EQ(row[0], 0u) << i;
        // As 37 is odd, j takes each column exactly once over the 256 rows; row 7, for instance,
        // checks column 259 & 255 = 3.
        const int j = (i * 37) & 255;
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(channel(row[j], k),
                      productByte(channel(dark.entries[i], k), channel(light.entries[j], k)));
        }
        ASSERT_EQ(row[j] >> 24, 0u);
    }
}

TEST_F(LutBuildersTest, TablesSmallerThan256By256AreRejected) {
    // Each layer misses the limit in one dimension by a single pixel, so width and height are both
    // tested at the boundary.
    addLayer32("narrow", 255, 256);
    addLayer32("short", 256, 255);
    addPalette("pal");
    expectRejected("shadingLut narrow pal constColor 0 0 0 constColor 255 255 255", "ShadingLut",
                   "lookup table narrow (255x256) holds fewer than 256x256 pixels");
    expectRejected("alphaLut short pal pal", "AlphaLut",
                   "lookup table short (256x255) holds fewer than 256x256 pixels");
    expectRejected("shadingLutPalette short pal pal", "ShadingLutPalette",
                   "lookup table short (256x255) holds fewer than 256x256 pixels");
}

}  // namespace
}  // namespace halvane
