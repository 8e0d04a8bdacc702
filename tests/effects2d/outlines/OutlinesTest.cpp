/*
 * Draws circle outlines as polygons, whole or in dashes, and checks single pixels, counts of lit
 * pixels or whole layers against each other. The palette and layers are added by name before
 * create builds the effect from its text command. A precision above the cap stops Circle32bpp from
 * being created, while DashedCircle32bpp with an unusable dash count is created and draws nothing.
 */
#include "effects2d/outlines/OutlineComponents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "base/Error.h"

namespace halvane {
namespace {

class OutlineEffects : public test::EffectFixture {};

// Any value but 0 counts as drawn, so the layer must start out black.
int litPixels(const Layer32bpp& layer) {
    int n = 0;
    for (int i = 0; i < layer.width * layer.height; ++i) {
        n += layer.pixels32()[i] != 0;
    }
    return n;
}

TEST_F(OutlineEffects, CirclePrecisionTwoOrLessDrawsATriangle) {
    auto draw = [&](int precision) {
        // Each call starts from an empty repository, so the same names can be used again. The
        // pixels are returned as a copy because the next call clears the repository.
        Repository::instance().clear();
        addPalette("pal");
        Layer32bpp& target = addLayer32("target", 64, 64, 0);
        create<Circle32bpp>("circle32bpp target pal " + std::to_string(precision) +
                            " constVector2 0 0 constFloat 10 constInt 32")
            ->run(0.0f);
        return std::vector<std::uint32_t>(target.pixels32(), target.pixels32() + 64 * 64);
    };
    // Centre (32, 32), radius 10: the triangle's left edge is the chord at
    // x = 27, the circle reaches x = 22.
    const std::vector<std::uint32_t> triangle = draw(3);
    EXPECT_EQ(triangle[32 * 64 + 22], 0u);
    // The chord is at 32 - 10 / 2 = 27; column 26 is accepted too, so the check doesn't depend on
    // how the line is rounded.
    EXPECT_NE(triangle[32 * 64 + 27] | triangle[32 * 64 + 26], 0u);
    EXPECT_NE(draw(16)[32 * 64 + 22], 0u);
    // Below 3 the precision acts as 3, for negative values as well.
    for (const int precision : {2, -5}) {
        EXPECT_EQ(draw(precision), triangle) << precision;
    }
}

TEST_F(OutlineEffects, CirclePrecisionAboveTheCapIsRefused) {
    addPalette("pal");
    addLayer32("target", 16, 16);
    EXPECT_THROW(create<Circle32bpp>(
                     "circle32bpp target pal 100000 constVector2 0 0 constFloat 10 constInt 32"),
                 error);
    EXPECT_NE(logText().find("Fatal: Circle32bpp (main.txt) : precision 100000 is above 65536"),
              std::string::npos);
}

TEST_F(OutlineEffects, DashedCircleRatioOneIsThePolygonAndRatioZeroIsNothing) {
    addPalette("pal");
    Layer32bpp& polygon = addLayer32("polygon", 64, 64);
    Layer32bpp& dashed = addLayer32("dashed", 64, 64);
    Layer32bpp& empty = addLayer32("empty", 64, 64);
    auto circle =
        create<Circle32bpp>("circle32bpp polygon pal 5 constVector2 0 0 constFloat 20 constInt 32");
    auto full = create<DashedCircle32bpp>(
        "dashedCircle32bpp dashed pal constFloat 5 constFloat 1 "
        "constVector2 0 0 constFloat 0 constFloat 20 constInt 32");
    auto none = create<DashedCircle32bpp>(
        "dashedCircle32bpp empty pal constFloat 5 constFloat 0 "
        "constVector2 0 0 constFloat 0 constFloat 20 constInt 32");
    circle->run(0.0f);
    full->run(0.0f);
    none->run(0.0f);
    // Two blank layers would also compare equal, so the outline has to be there first.
    EXPECT_GT(litPixels(polygon), 100);
    EXPECT_EQ(std::memcmp(polygon.pixels, dashed.pixels, 64 * 64 * 4), 0);
    EXPECT_EQ(litPixels(empty), 0);
}

TEST_F(OutlineEffects, DashedCircleWithoutDashesOrWithHugeCountsDrawsNothing) {
    addPalette("pal");
    Layer32bpp& target = addLayer32("target", 32, 32);
    // Unlike a circle precision above its cap, these counts get through create; run then leaves
    // the layer black.
    for (const char* n : {"0", "-3", "1e9"}) {
        auto c =
            create<DashedCircle32bpp>(std::string("dashedCircle32bpp target pal constFloat ") + n +
                                      " constFloat 0.5 constVector2 0 0 constFloat 0 constFloat 8 "
                                      "constInt 32");
        c->run(0.0f);
        EXPECT_EQ(litPixels(target), 0) << n;
    }
}

}  // namespace
}  // namespace halvane
