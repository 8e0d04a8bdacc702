/*
 * Checks the plasma, flower, fire and bump light effects, first as bare kernels and then as
 * components created from script lines. Plasma and flower use maps of twice the target's width and
 * height; a window of the target's size moves over the map, and what lies under it ends in a
 * palette lookup. The fire keeps its heat in the target itself, so each seed and rise builds on
 * the frame before. Scalar forms serve as the reference for the SSE2 ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "EffectFixture.h"
#include "base/Error.h"
#include "effects2d/plasma/BumpLight.h"
#include "effects2d/plasma/FireState.h"
#include "effects2d/plasma/FlowerState.h"
#include "effects2d/plasma/PlasmaComponents.h"
#include "effects2d/plasma/PlasmaState.h"

namespace halvane {
namespace {

// No two entries are alike, as the value grows with i and stays below 2^32, and entry 0 is not
// zero. A wrong index, or a pixel left at a vector's initial 0, therefore shows up.
Palette rampPalette() {
    Palette p;
    for (int i = 0; i < 256; ++i) {
        p.entries[i] = 0x00010203u * static_cast<std::uint32_t>(i) + 0x01000000u;
    }
    return p;
}

TEST(FlowerPlasma, MapValuesAroundTheCentre) {
    PlasmaState s(40, 30, rampPalette());
    EXPECT_EQ(s.at(40, 30), 40);
    EXPECT_EQ(s.at(50, 30), 50);
    EXPECT_EQ(s.at(40, 40), 214);  // -42 wrapped
}

TEST(FlowerPlasma, WindowsFor320By240AtTimeZero) {
    // Each pair is row, column, in the order of windowAt's last two arguments. Rows up to 240 and
    // columns up to 320 keep the window inside the 640 x 480 map.
    const int expected[3][2] = {{160, 279}, {193, 55}, {152, 164}};
    for (int i = 0; i < 3; ++i) {
        int row = 0, column = 0;
        PlasmaState::windowAt(i, 0.0f, 320, 240, row, column);
        EXPECT_EQ(row, expected[i][0]) << i;
        EXPECT_EQ(column, expected[i][1]) << i;
    }
}

TEST(FlowerPlasma, FrameIsThePaletteOfTheWrappedSum) {
    PlasmaState s(320, 240, rampPalette());
    s.placeWindows(0.0f);
    EXPECT_EQ(s.offsets[0], 160 * 640 + 279);
    std::vector<std::uint32_t> fast(320 * 240), reference(320 * 240);
    sse2::renderPlasma(s, fast.data());
    scalar::renderPlasma(s, reference.data());
    EXPECT_EQ(fast, reference);
    // Pixel (5, 7) adds one map byte from each of the three windows. The sum can reach 765, and
    // its low eight bits pick the palette entry.
    const int sum = s.at(279 + 5, 160 + 7) + s.at(55 + 5, 193 + 7) + s.at(164 + 5, 152 + 7);
    EXPECT_EQ(fast[7 * 320 + 5], s.palette.entries[sum & 255]);
}

TEST(FlowerPlasma, SmallTargetsKeepEveryWindowInsideTheMap) {
    for (int w : {1, 17, 100}) {
        const int h = w * 3 / 4 + 1;
        PlasmaState s(w, h, rampPalette());
        for (float t : {0.0f, 3.0f, 17.5f, 123.0f}) {
            s.placeWindows(t);
            // The map is 2w wide, so an offset splits back into row and column. A window starting
            // at the limit, column w and row h, ends exactly at the map's edge; one step further
            // would read outside.
            for (int o : s.offsets) {
                const int row = o / (2 * w);
                const int column = o % (2 * w);
                EXPECT_LE(row, h) << w << " " << t;
                EXPECT_LE(column, w) << w << " " << t;
            }
            std::vector<std::uint32_t> fast(w * h), reference(w * h);
            sse2::renderPlasma(s, fast.data());
            scalar::renderPlasma(s, reference.data());
            EXPECT_EQ(fast, reference);
        }
    }
}

TEST(StarFlower, AngleTablesForBothEndsOfTheMix) {
    EXPECT_FLOAT_EQ(FlowerState::mixAt(0.0f), 0.5f);
    FlowerState s(8, 8, 1.0f);
    const int wobble[] = {64, 70, 77, 82, 87, 91};
    const int regular[] = {64, 73, 82, 89, 94, 95};
    // Argument 0 gives the wobble values and 1 the regular ones. Each call overwrites the same
    // tables, so they have to be checked before the next build.
    s.buildTables(0.0f);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(s.angleTable[k], wobble[k]) << k;
    }
    s.buildTables(1.0f);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(s.angleTable[k], regular[k]) << k;
        EXPECT_EQ(s.radiusTable[k], k);
    }
}

TEST(StarFlower, MapPacksRadiusAndAngle) {
    FlowerState s(32, 24, 2.0f);
    // An entry is radius * 256 + angle, with 256 angle steps to a turn. The scale of 2 turns ten
    // pixels into radius 20. Above the centre the angle is in the upper half, 128 or more, while
    // the radius equals that of the mirrored point below.
    EXPECT_EQ(s.entry(32, 24), 0u);
    EXPECT_EQ(s.entry(42, 24), 20u * 256);       // 10 right: angle 0
    EXPECT_EQ(s.entry(32, 34), 20u * 256 + 64);  // 10 below: a quarter turn
    for (int dx : {-7, 3, 11}) {
        const std::uint32_t above = s.entry(32 + dx, 24 - 5);
        const std::uint32_t below = s.entry(32 + dx, 24 + 5);
        EXPECT_GE(above & 0xFF, 128u) << dx;
        EXPECT_EQ(above >> 8, below >> 8) << dx;
    }
    // The corner is about 200 pixels from the centre, which at scale 10 is radius 2002. Without
    // the cap it would not fit a byte.
    FlowerState far(200, 10, 10.0f);
    EXPECT_EQ(far.entry(0, 0) >> 8, 255u);  // radius capped
}

TEST(StarFlower, CentrePixelShowsTextureByte64AndWindowsClamp) {
    const int w = 20, h = 16;
    FlowerState s(w, h, 1.0f);
    std::vector<std::uint8_t> texture(256 * 256);
    for (std::size_t i = 0; i < texture.size(); ++i) {
        texture[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    const Palette palette = rampPalette();
    test::GuardedLayer g(w, h);
    s.buildTables(0.5f);
    s.placeWindow(0.0f, 0.0f, g.layer());
    s.render(g.layer().pixels32(), texture.data(), palette);
    // The centre pixel meets map entry 0. The angle table turns angle 0 into 64 and the radius
    // stays 0, which gives texture byte 64.
    EXPECT_EQ(g.at(w / 2, h / 2), palette.entries[texture[64]]);
    // A positive x moves the flower left.
    s.placeWindow(0.5f, 0.0f, g.layer());
    EXPECT_EQ(s.windowColumn, 15);
    // 1e30 does not fit an int, and such a cast is undefined in C++, so the limits have to hold
    // before the cast.
    for (float p : {-5.0f, 3.0f, 1e30f}) {
        s.placeWindow(p, -p, g.layer());
        EXPECT_GE(s.windowColumn, 0);
        EXPECT_LE(s.windowColumn, w);
        EXPECT_LE(s.windowRow, h);
        s.render(g.layer().pixels32(), texture.data(), palette);
    }
    EXPECT_TRUE(g.guardsIntact());
}

TEST(PellowFire, BottomRowsHoldSeedBlocksAndLowHeatStays) {
    // Blocks of rows h - 4 .. last, from column c, hold one value of 0 .. 152.
    auto checkBlocks = [](const std::vector<std::uint8_t>& px, int w, int h, int firstRow) {
        for (int c = 0; c < w; c += 4) {
            const std::uint8_t v = px[(h - 1) * w + c];
            EXPECT_LE(v, 152);
            for (int r = firstRow; r < h; ++r) {
                for (int x = c; x < std::min(w, c + 4); ++x) {
                    ASSERT_EQ(px[r * w + x], v) << w << " " << r << " " << x;
                }
            }
        }
    };
    for (int w : {16, 13}) {  // 13: the last block is clipped at the row end
        for (int h : {12, 13}) {
            std::vector<std::uint8_t> px(w * h + 8, 0xEE);
            FireState fire(w, h, px.data());
            std::memset(px.data(), 0, w * h);
            for (int frame = 0; frame < 5; ++frame) {
                // Seeding fills the four bottom rows with 4-wide blocks, and rising leaves at
                // least the lowest three alone, so the blocks can be checked after both. With
                // height 13 row 9 survives the rise, with height 12 row 8 is overwritten.
                fire.seed();
                checkBlocks(px, w, h, h - 4);
                fire.rise();
                // With an even height the last rise pass writes row h - 4.
                checkBlocks(px, w, h, h % 2 == 0 ? h - 3 : h - 4);
                EXPECT_EQ(px[0], 0);  // row 0 is never written
            }
            EXPECT_EQ(px[w * h], 0xEE);
        }
    }
    // Heat 1 and 0 do not decay any further.
    std::vector<std::uint8_t> ones(8 * 10, 1);
    FireState cool(8, 10, ones.data());
    cool.rise();
    for (int i = 8; i < 6 * 8; ++i) {
        EXPECT_EQ(ones[i], 1) << i;
    }
}

TEST(PellowFire, Sse2RiseMatchesTheReference) {
    std::mt19937 rng(3);
    // Widths 17 to 19 leave one to three pixels after a 16-byte SSE2 step, and 1 and 5 are too
    // narrow for one. Height 6 is the smallest the component accepts. Rising works in place, so b
    // is copied before a changes.
    for (int w : {1, 5, 17, 18, 19, 33, 64, 641}) {
        for (int h : {6, 7, 31}) {
            std::vector<std::uint8_t> a(w * h), b(w * h);
            for (auto& v : a) {
                v = static_cast<std::uint8_t>(rng());
            }
            b = a;
            sse2::riseFire(a.data(), w, h);
            scalar::riseFire(b.data(), w, h);
            EXPECT_EQ(a, b) << w << " x " << h;
        }
    }
}

TEST(BumpLight, FlatMapShowsTheLightMapAroundTheLight) {
    const int w = 400, h = 300, lx = 150, ly = 140;
    std::vector<std::uint8_t> bump(w * h, 77), target(w * h, 0xAA), light(256 * 256);
    // 1 + i % 251 is never 0, so a 0 in the target means outside the light and 0xAA means not
    // written.
    for (int i = 0; i < 256 * 256; ++i) {
        light[i] = static_cast<std::uint8_t>(1 + i % 251);
    }
    bumpLight(target.data(), bump.data(), light.data(), w, h, lx, ly);
    auto at = [&](int x, int y) { return target[y * w + x]; };
    // The light covers offsets -128 .. 127 on both axes, and offset + 128 is the light map index.
    // x chooses the row and y the column: 127 to the right reads row 255, column 128.
    EXPECT_EQ(at(lx, ly), light[128 * 256 + 128]);
    EXPECT_EQ(at(lx + 127, ly), light[255 * 256 + 128]);
    EXPECT_EQ(at(lx + 128, ly), 0);
    EXPECT_EQ(at(lx - 128, ly), light[0 * 256 + 128]);
    EXPECT_EQ(at(lx - 129, ly), 0);
    EXPECT_EQ(at(lx, ly + 127), light[128 * 256 + 255]);
    EXPECT_EQ(at(lx, ly + 128), 0);
    EXPECT_EQ(at(lx, ly - 129), 0);
    EXPECT_EQ(at(0, ly), 0xAA);  // the border is left alone
    EXPECT_EQ(at(lx, h - 1), 0xAA);
}

class PlasmaFireComponents : public test::EffectFixture {};

TEST_F(PlasmaFireComponents, CreationChecksTheLayers) {
    addLayer8("fire", 16, 5);
    addLayer8("target", 32, 32);
    addLayer8("narrow", 31, 32);
    addLayer8("light", 128, 128);
    addLayer8("texture", 128, 256);
    addLayer32("screen", 64, 48);
    addPalette("pal");
    // The maps are four times the target: sides past 4096 are refused.
    addLayer32("huge", 4097, 1);
    // In the second case the light map, 32 x 32, is too small as well, but the message has to name
    // the bump map.
    const struct {
        const char* line;
        ComponentFactory create;
        const char* message;
    } cases[] = {
        {"fire8bpp fire pal", &createComponent<PellowFire8bpp>,
         "Fatal: PellowFire8bpp (main.txt) : target8bpp fire (16x5) must be at least 1x6"},
        {"bumpLightmap8bpp target narrow target constVector2 0 0",
         &createComponent<BumpLightmap8bpp>,
         "Fatal: BumpLightmap8bpp (main.txt) : bumpmap8bpp narrow (31x32) must be 32 wide and at "
         "least 32 high"},
        {"bumpLightmap8bpp target target light constVector2 0 0",
         &createComponent<BumpLightmap8bpp>,
         "Fatal: BumpLightmap8bpp (main.txt) : lightmap8bpp light (128x128) must hold at least "
         "65536 pixels"},
        {"starFlower32bpp screen texture pal constVector2 0 0 1", &createComponent<StarFlower32bpp>,
         "Fatal: StarFlower32bpp (main.txt) : Map8bpp texture (128x256)"},
        {"flowerPlasma32bpp huge pal", &createComponent<FlowerPlasma32bpp>,
         "Fatal: FlowerPlasma32bpp (main.txt) : target32bpp huge (4097x1) must be at most 4096 "
         "pixels a side"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(create(c.create, c.line), error) << c.line;
        EXPECT_NE(logText().find(c.message), std::string::npos) << c.line;
    }
}

TEST_F(PlasmaFireComponents, ComponentsRunOnTheirTargets) {
    Layer32bpp& screen = addLayer32("screen", 48, 36, 0);
    Layer8bpp& fire = addLayer8("fire", 20, 12, 0);
    addLayer8("texture", 256, 256, 9);
    Palette& pal = addPalette("pal");
    auto plasma = create<FlowerPlasma32bpp>("flowerPlasma32bpp screen pal");
    plasma->run(2.0f);
    PlasmaState state(48, 36, pal);
    state.placeWindows(2.0f);
    std::vector<std::uint32_t> reference(48 * 36);
    scalar::renderPlasma(state, reference.data());
    EXPECT_EQ(std::memcmp(reference.data(), screen.pixels, 48 * 36 * 4), 0);
    auto flower =
        create<StarFlower32bpp>("starFlower32bpp screen texture pal constVector2 4 -4 1.5");
    flower->run(1.0f);
    // The texture holds 9 throughout, so the pixel is palette entry 9 wherever the window lies.
    EXPECT_EQ(screen.pixels32()[100], pal.entries[9]);
    auto flames = create<PellowFire8bpp>("fire8bpp fire pal");
    flames->run(0.0f);
    // The fifth seed block ends the bottom row.
    int seed = 1;
    for (int block = 0; block < 5; ++block) {
        seed = (seed * 997) & 0xFFFF;
    }
    EXPECT_EQ(fire.pixels8()[11 * 20 + 19], (153 * seed) >> 16);
}

}  // namespace
}  // namespace halvane
