/*
 * Builds disc effects from script lines, runs them at a fixed time and checks the layers they draw
 * on, by exact counts where the disc area is known and by lower bounds elsewhere. Layers and
 * colours go into the repository first, because creation resolves the names in the line. One test
 * works below the components and drives the band state directly, computing the edges before
 * filling the rows. The last one checks that bad sizes are refused at creation with a logged
 * message.
 */
#include "effects2d/discs/DiscComponents.h"

#include <gtest/gtest.h>

#include <cstring>

#include "EffectFixture.h"
#include "base/Error.h"

namespace halvane {
namespace {

class DiscEffects : public test::EffectFixture {
protected:
    // The name pointer goes to the repository as it is, without a kept copy like the one
    // addOffsets makes, so pass a string literal.
    void addColour(const char* name, std::uint32_t value) {
        Repository::instance().add(std::make_unique<ColorSymbol>(Color{value}), name);
    }
    // Compares the whole 32-bit pixel, top byte included, so a partly faded pixel is not counted.
    static int count(const Layer32bpp& layer, std::uint32_t value) {
        int n = 0;
        for (int i = 0; i < layer.width * layer.height; ++i) {
            n += layer.pixels32()[i] == value;
        }
        return n;
    }
};

// Positions run from -1 to 1 across the layer: x = (1 - 0.5) * 32 = 16 and y = (1 + 0.5) * 24 =
// 36. The last track, the blur, is 0, so every drawn pixel has the full ink colour and the count
// is exact.
TEST_F(DiscEffects, ShapeDiscDrawsTheTrackedDiscAtItsPosition) {
    Layer32bpp& target = addLayer32("target", 64, 48, 0);
    addColour("ink", 0x00FFFFFF);
    auto disc = create<ShapeDisc32bpp>(
        "shapeDisc32bpp target ink constVector2 -0.5 0.5 constFloat 2 "
        "constFloat 0");
    disc->run(0.0f);
    EXPECT_EQ(count(target, 0x00FFFFFF), 25);                 // trunc(2 pi 4)
    EXPECT_EQ(target.pixels32()[36 * 64 + 16], 0x00FFFFFFu);  // centre pixel (16, 36)
}

// Radius 3 plus thickness 3 gives an outer radius of 6. The full disc has trunc(2 pi 36) = 226
// pixels and the hole trunc(2 pi 9) = 56, which leaves 170.
TEST_F(DiscEffects, CoronaIsARingOfTheGivenThickness) {
    Layer32bpp& target = addLayer32("target", 64, 64, 0);
    addColour("ink", 0x00FFFFFF);
    auto ring = create<ShapeCorona32bpp>(
        "shapeCorona32bpp target ink constVector2 0 0 constFloat 3 "
        "constFloat 3 constFloat 0");
    ring->run(0.0f);
    EXPECT_EQ(target.pixels32()[32 * 64 + 32], 0u);  // the hole
    EXPECT_EQ(count(target, 0x00FFFFFF), 226 - 56);
}

// The layer starts in a third colour, so all 1200 pixels matching "back" proves that the run
// cleared it even with no disc to draw.
TEST_F(DiscEffects, BigDiscsWithoutDiscsOnlyClears) {
    Layer32bpp& target = addLayer32("target", 40, 30, 0x00123456);
    addColour("back", 0x00000080);
    addColour("disc", 0x00FF0000);
    auto none = create<BigDiscs32bpp>("bigDiscs32bpp target back disc 0");
    none->run(1.0f);
    EXPECT_EQ(count(target, 0x00000080), 40 * 30);
    auto some = create<BigDiscs32bpp>("bigDiscs32bpp target back disc 3");
    some->run(1.0f);
    EXPECT_GT(count(target, 0x00FF0000), 100);
}

// The first two numbers are the grid size and the last is the angle; all others are equal in both
// lines.
TEST_F(DiscEffects, RotatedGridTurnsAboutItsCentre) {
    Layer32bpp& turned = addLayer32("turned", 64, 64, 0);
    Layer32bpp& upright = addLayer32("upright", 64, 64, 0);
    addColour("ink", 0x00FFFFFF);
    // Two rings side by side turned by a quarter turn lie one above the other.
    auto a = create<RotatedSinusCircles32bpp>(
        "rotatedSinusCircles32bpp turned ink 2 1 0 0 0.5 0.5 3 0 2 1.5707964");
    auto b = create<RotatedSinusCircles32bpp>(
        "rotatedSinusCircles32bpp upright ink 1 2 0 0 0.5 0.5 3 0 2 0");
    a->run(1.0f);
    b->run(1.0f);
    // Without this, two blank layers would pass the comparison below.
    EXPECT_GT(count(turned, 0x00FFFFFF), 100);
    EXPECT_EQ(std::memcmp(turned.pixels, upright.pixels, 64 * 64 * 4), 0);
}

TEST_F(DiscEffects, SinusCirclesPlacesRingsOnTheThirtyTwoPixelGrid) {
    Layer32bpp& target = addLayer32("target", 96, 104, 0);
    addColour("ink", 0x00FFFFFF);
    auto rings = create<SinusCircles32bpp>("sinusCircles32bpp target ink");
    rings->run(0.0f);
    // Rows 36 and 68, columns 32 and 64; far corners stay clear.
    int lit = count(target, 0x00FFFFFF);
    // Four rings, so more than 50 lit pixels each on average.
    EXPECT_GT(lit, 4 * 50);
    EXPECT_EQ(target.pixels32()[0], 0u);
    EXPECT_EQ(target.pixels32()[103 * 96 + 95], 0u);
}

TEST_F(DiscEffects, BackSinusEdgesPastTheBorderFillUpToIt) {
    // Colour 1 lies outside the band and colour 2 inside it.
    BandState state(50, 600, 0x00000001, 0x00000002);  // taller than 480 rows
    state.computeEdges(0.3f);
    // One extra word after the last row shows a write past the end.
    std::vector<std::uint32_t> pixels(50 * 600 + 1, 0xCCCCCCCC);
    state.fillRows(pixels.data());
    EXPECT_EQ(pixels[50 * 600], 0xCCCCCCCCu);
    for (int y : {0, 599}) {
        // Edges are fractions of the width, cut to a column. The band holds x1 but not x2: a left
        // edge of 0.25 would give trunc(12.5) = 12, so column 11 is outside and 12 inside.
        const int x1 = static_cast<int>(50.0f * state.left[y]);
        const int x2 = static_cast<int>(50.0f * state.right[y]);
        EXPECT_EQ(pixels[y * 50 + x1 - 1], 1u);
        EXPECT_EQ(pixels[y * 50 + x1], 2u);
        EXPECT_EQ(pixels[y * 50 + x2 - 1], 2u);
        EXPECT_EQ(pixels[y * 50 + x2], 1u);
    }
    state.offsetA = -1.0f;  // left edge before column 0
    state.offsetB = 1.5f;   // right edge past the last column
    // Changed offsets reach the rows only through new edges, so this must come before fillRows.
    state.computeEdges(0.3f);
    state.fillRows(pixels.data());
    for (int x = 0; x < 50; ++x) {
        EXPECT_EQ(pixels[7 * 50 + x], 2u) << x;
    }
    // An unclamped right edge in the last row would have overwritten this word.
    EXPECT_EQ(pixels[50 * 600], 0xCCCCCCCCu);
}

TEST_F(DiscEffects, CreationRefusesSizesTheEffectsCannotDraw) {
    addLayer32("target", 32, 32);
    addLayer32("empty", 0, 0);
    addColour("ink", 0x00FFFFFF);
    // The grid -1 x 4 has the product -4, which an upper limit on the product alone would let
    // through.
    const struct {
        const char* line;
        ComponentFactory create;
        const char* message;
    } cases[] = {
        {"bigDiscs32bpp target ink ink 5000", &createComponent<BigDiscs32bpp>,
         "Fatal: BigDiscs32bpp (main.txt) : numDisques 5000 is above 4096"},
        {"rotatedSinusCircles32bpp target ink 1000 1000 0 0 1 1 1 1 1 1",
         &createComponent<RotatedSinusCircles32bpp>,
         "Fatal: RotatedSinusCircles32bpp (main.txt) : grid 1000 x 1000"},
        {"rotatedSinusCircles32bpp target ink -1 4 0 0 1 1 1 1 1 1",
         &createComponent<RotatedSinusCircles32bpp>,
         "Fatal: RotatedSinusCircles32bpp (main.txt) : grid -1 x 4"},
        {"shapeDisc32bpp empty ink constVector2 0 0 constFloat 1 constFloat 1",
         &createComponent<ShapeDisc32bpp>,
         "Fatal: ShapeDisc32bpp (main.txt) : target32bpp empty (0x0) must be at least 1x1"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(create(c.create, c.line), error) << c.line;
        // The messages differ from each other, so text logged by an earlier case cannot satisfy a
        // later one.
        EXPECT_NE(logText().find(c.message), std::string::npos) << c.line;
    }
}

}  // namespace
}  // namespace halvane
