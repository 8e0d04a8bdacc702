/*
 * Checks a chain of points, the flares drawn along it, and two halftone effects that turn a
 * pattern layer into dots or sprites. Layers, palettes and colours are registered by name first,
 * because create builds a component from a script line that refers to them. run(time) then draws
 * into the target, whose pixels are compared with worked values or a reference picture. Set-ups
 * that cannot be drawn have to fail in create, with the reason in the log.
 */
#include "effects2d/particles/ParticleComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "EffectFixture.h"
#include "base/Error.h"
#include "effects2d/discs/SpiralOrder.h"
#include "pixels/Sprite.h"

namespace halvane {
namespace {

// Adds a way to put a colour into the shared Repository, so that a script line can refer to it by
// name.
class ParticleEffects : public test::EffectFixture {
protected:
    void addColour(const char* name, std::uint32_t value) {
        Repository::instance().add(std::make_unique<ColorSymbol>(Color{value}), name);
    }
};

TEST_F(ParticleEffects, PointChainAtTimeZeroFollowsTheOpenCurve) {
    Layer32bpp& target = addLayer32("target", 200, 160);
    PointSystem system(10, nullptr, nullptr);
    system.amplitude = 30.0f;
    system.positionX = 4.0f;
    system.computePoints(0.0f, target);
    // The centre of the 200 x 160 layer is (100, 80), and positionX = 4 moves x to 104. Points are
    // stored as x, y pairs, so point i sits at 2i and 2i + 1.
    for (int i = 0; i < 10; ++i) {
        const float a = 0.030000005f * static_cast<float>(i) + 1.5f;
        const float A = 30.0f;
        EXPECT_NEAR(system.points[2 * i],
                    A * std::sin(a) * std::cos(a) + a * A * std::cos(a) + 104.0f, 1e-4f);
        EXPECT_NEAR(system.points[2 * i + 1], A * std::cos(a) * std::cos(a) + 80.0f, 1e-4f);
    }
}

TEST_F(ParticleEffects, AmplitudeZeroPutsEveryFlareOnTheCentre) {
    Layer32bpp& target = addLayer32("target", 64, 48, 0);
    Layer32bpp& expected = addLayer32("expected", 64, 48, 0);
    Layer32bpp& flare = addLayer32("flare", 4, 4, 0x00FF00FF);
    addPalette("pal");
    auto chain = create<DynamicSystem32bpp>(
        "dynamicSystem32bpp target 12 pal flare constVector2 0 0 constFloat 0 constInt 32");
    // All twelve flares must fall on pixel (32, 24). One sprite is enough as the reference,
    // because drawing the one-coloured flare again in mode 32 has to leave the pixels as they are.
    chain->run(5.0f);
    Sprite one(flare);
    one.setPosition(target.toUnitX(32), target.toUnitY(24), expected);
    ClipWindow clip(expected);
    one.draw(expected, clip);
    EXPECT_EQ(std::memcmp(target.pixels, expected.pixels, 64 * 48 * 4), 0);
}

TEST_F(ParticleEffects, PointCountsBelowOneDrawNothing) {
    Layer32bpp& target = addLayer32("target", 32, 32, 0);
    addLayer32("flare", 4, 4, 0x00FF00FF);
    addPalette("pal");
    for (const char* n : {"0", "-4"}) {
        auto chain =
            create<DynamicSystem32bpp>(std::string("dynamicSystem32bpp target ") + n +
                                       " pal flare constVector2 0 0 constFloat 5 constInt 32");
        chain->run(1.0f);
        for (int i = 0; i < 32 * 32; ++i) {
            ASSERT_EQ(target.pixels32()[i], 0u) << n;
        }
    }
    // A count of 100000 is refused on creation, unlike 0 and -4, which are valid and draw nothing.
    EXPECT_THROW(create<DynamicSystem32bpp>("dynamicSystem32bpp target 100000 pal flare "
                                            "constVector2 0 0 constFloat 5 constInt 32"),
                 error);
}

TEST_F(ParticleEffects, HalftoneDotsSizeFromThePattern) {
    Layer32bpp& target = addLayer32("target", 16, 16, 0);
    Layer8bpp& pattern = addLayer8("pattern", 2, 2, 0);
    addColour("ink", 0x00FFFFFF);
    auto dots = create<OchreDot32bpp>("ochreDot32bpp target pattern ink");
    const std::uint32_t* px = target.pixels32();
    // Pattern value 0: radius 1.0 and blur 1.0 at (2, 2), (8, 2), (2, 8), (8, 8).
    pattern.pixels8()[3] = 0;
    dots->run(0.0f);
    for (int c : {2, 8}) {
        EXPECT_EQ(px[c * 16 + 2], 0x00FFFFFFu);
        EXPECT_EQ(px[c * 16 + 8], 0x00FFFFFFu);
    }
    const std::uint32_t soft = px[2 * 16 + 4];  // two pixels out: in the soft edge
    EXPECT_NE(soft, 0u);
    EXPECT_NE(soft, 0x00FFFFFFu);
    EXPECT_EQ(px[2 * 16 + 5], 0u);  // three out: untouched
    // Value 128: radius 4.5, so the dot at (8, 8) is solid three pixels out.
    pattern.pixels8()[3] = 128;
    // The second run draws over the first picture. (11, 8) and (8, 11) lie outside the first,
    // smaller dot, so they show the growth.
    dots->run(0.0f);
    EXPECT_EQ(px[8 * 16 + 11], 0x00FFFFFFu);
    EXPECT_EQ(px[11 * 16 + 8], 0x00FFFFFFu);
}

TEST_F(ParticleEffects, HalftoneDotsNeedASixteenBySixteenTarget) {
    addLayer32("small", 8, 8);
    addLayer8("pattern", 2, 2);
    addColour("ink", 0x00FFFFFF);
    // The limit is a pixel count: 8 x 8 gives 64, below 256.
    EXPECT_THROW(create<OchreDot32bpp>("ochreDot32bpp small pattern ink"), error);
    EXPECT_NE(logText().find("Fatal: OchreDot32bpp (main.txt) : target32bpp small (8x8) must hold "
                             "at least 256 pixels"),
              std::string::npos);
}

TEST_F(ParticleEffects, HalftoneSpritesOn320By240Cells) {
    Layer32bpp& target = addLayer32("target", 320, 240, 0);
    Layer8bpp& pattern = addLayer8("pattern", 16, 16, 0);
    Layer32bpp& film = addLayer32("film", 16, 32, 0x00000011);  // two frames
    for (int i = 16 * 16; i < 16 * 32; ++i) {
        film.pixels32()[i] = 0x00000022;
    }
    pattern.pixels8()[1] = 1;     // cell (1, 0): frame 1
    pattern.pixels8()[17] = 200;  // cell (1, 1): past the last frame
    // A 16-wide film gives 16 x 16 cells, 320 / 16 = 20 pixels apart across and 240 / 16 = 15
    // down. Sprites are 16 high, so a cell overlaps the one below by one row. Pattern value 200 is
    // cut to the last frame, 1.
    auto sprites = create<OchreSprite32bpp>("ochreSprite32bpp target pattern film constInt 32");
    sprites->run(0.0f);
    const std::uint32_t* px = target.pixels32();
    auto at = [&](int x, int y) { return px[y * 320 + x]; };
    EXPECT_EQ(at(0, 0), 0x11u);
    EXPECT_EQ(at(20, 0), 0x22u);
    EXPECT_EQ(at(35, 14), 0x22u);
    EXPECT_EQ(at(36, 0), 0u);      // gap between cells 20 apart
    EXPECT_EQ(at(20, 15), 0x22u);  // cell (1, 1) starts at row 15
    EXPECT_EQ(at(300, 225), 0x11u);
    EXPECT_EQ(at(315, 239), 0x11u);  // the last cell reaches the bottom row
    EXPECT_EQ(at(319, 239), 0u);
}

TEST_F(ParticleEffects, HalftoneSpritesStopAtThePatternsLastByte) {
    Layer32bpp& target = addLayer32("target", 64, 48, 0);
    addLayer8("tiny", 2, 2, 0);
    addLayer32("film", 16, 16, 0x00000011);
    // Cells are 64 / 16 = 4 and 48 / 16 = 3 pixels apart. A short pattern is just a warning on
    // creation.
    auto sprites = create<OchreSprite32bpp>("ochreSprite32bpp target tiny film constInt 32");
    EXPECT_NE(logText().find("OchreSprite32bpp : pattern8bpp holds 4 bytes for 256 cells, the "
                             "last 252 cells are not drawn"),
              std::string::npos);
    sprites->run(0.0f);
    const std::uint32_t* px = target.pixels32();
    for (int x : {0, 4, 8, 12}) {
        EXPECT_EQ(px[x], 0x11u) << x;  // four cells 4 pixels apart on row 0
    }
    // The fourth cell covers x 12 to 27. A fifth would cover 16 to 31, hence the probe at 28.
    EXPECT_EQ(px[3 * 64 + 16], 0x11u);  // the fourth cell is 16 wide
    EXPECT_EQ(px[3 * 64 + 28], 0u);     // the fifth is not drawn
    EXPECT_EQ(px[20 * 64], 0u);
}

TEST_F(ParticleEffects, HalftoneSpritesRefuseFilmsThatDoNotFit) {
    addLayer32("target", 64, 48);
    addLayer8("pattern", 4, 4);
    addLayer8("tiny", 2, 2);
    addLayer32("flat", 16, 8);
    addLayer32("wide", 100, 200);
    addLayer32("film", 16, 16);
    // 256-pixel frames make 256 x 256 cells of 256 x 256 pixels.
    addLayer32("big", 256, 256);
    addLayer8("bigPattern", 256, 256);
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"ochreSprite32bpp target pattern flat constInt 32",
         "Video32bpp flat (16x8) must hold at least one square frame"},
        {"ochreSprite32bpp target pattern wide constInt 32", "smaller than one frame of 100"},
        {"ochreSprite32bpp big bigPattern big constInt 32",
         "frames of 256 x 256 draw 4294967296 pixels a frame, at most 67108864"},
    };
    // A frame is as high as the film is wide, so 16 x 8 holds none. The last case has 65536 cells
    // of 65536 pixels, 2^32 in all, which is one more than 32 bits can hold.
    for (const auto& c : cases) {
        EXPECT_THROW(create<OchreSprite32bpp>(c.line), error) << c.line;
        EXPECT_NE(logText().find(c.message), std::string::npos) << c.line;
    }
}

}  // namespace
}  // namespace halvane
