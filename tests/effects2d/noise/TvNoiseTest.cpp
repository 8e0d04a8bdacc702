/*
 * Checks effects that draw or shift whole rows, plus the rounded corners. Irregular patterns are
 * held to what must be true of them: rowsOf counts the fully painted and the untouched rows, and
 * the two must add up to the height. Shifts and corners have exact expected values instead. The
 * effects paint over what the target already holds, so it is refilled where an earlier run would
 * show through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FilterFixture.h"
#include "base/Error.h"
#include "effects2d/noise/NoiseComponents.h"
#include "pixels/NoiseSource.h"

namespace halvane {
namespace {

class TvNoise : public test::FilterFixture {
protected:
    // Rows that are entirely `value`.
    static int rowsOf(const Layer32bpp& layer, std::uint32_t value) {
        int rows = 0;
        for (int y = 0; y < layer.height; ++y) {
            bool all = true;
            for (int x = 0; x < layer.width; ++x) {
                all = all && at(layer, x, y) == value;
            }
            rows += all;
        }
        return rows;
    }
};

TEST_F(TvNoise, BandsOfTheFirstSecondHaveTheMinimumHeight) {
    Layer32bpp& target = addGuarded("target", 8, 30, 0);
    addColour("ink", 0x00FF8800);
    // Seed 0: every sample is 0, so no band is drawn unless the cover is below 0.
    auto none =
        create<ConcreteBands32bpp>("concreteBands32bpp target ink 4 20 constFloat 0 constInt 32");
    none->run(0.7f);
    EXPECT_EQ(rowsOf(target, 0), 30);
    // Minimum width 0 would never move on; bands are at least one row.
    auto all =
        create<ConcreteBands32bpp>("concreteBands32bpp target ink 0 0 constFloat -0.5 constInt 32");
    // A band is drawn when its sample is above the cover: 0 isn't above 0, but it is above -0.5,
    // so here all 30 rows are painted.
    all->run(0.2f);
    EXPECT_EQ(rowsOf(target, 0x00FF8800), 30);
    EXPECT_TRUE(guardsIntact());
}

TEST_F(TvNoise, BandsAreFullWidthAndTheSameWithinASecond) {
    Layer32bpp& target = addGuarded("target", 8, 200, 0);
    addColour("ink", 0x00FF8800);
    auto bands =
        create<ConcreteBands32bpp>("concreteBands32bpp target ink 3 9 constFloat 0.5 constInt 32");
    bands->run(2.1f);
    const auto first = snapshot(target);
    const int drawn = rowsOf(target, 0x00FF8800);
    EXPECT_EQ(drawn + rowsOf(target, 0), 200);
    EXPECT_GT(drawn, 20);
    EXPECT_LT(drawn, 180);
    target.fill(0, 8 * 200, 32);
    // 2.9 lies in the same whole second as 2.1, so the bands repeat; 3.0 starts the next second
    // and gets new ones.
    bands->run(2.9f);
    EXPECT_EQ(snapshot(target), first);
    target.fill(0, 8 * 200, 32);
    bands->run(3.0f);
    EXPECT_NE(snapshot(target), first);
    // Cover 1 or more draws nothing.
    auto covered =
        create<ConcreteBands32bpp>("concreteBands32bpp target ink 3 9 constFloat 7 constInt 32");
    target.fill(0, 8 * 200, 32);
    covered->run(5.0f);
    EXPECT_EQ(rowsOf(target, 0), 200);
    EXPECT_TRUE(guardsIntact());
}

TEST_F(TvNoise, RowJitterShiftsTheFirstRowsByTheFixedRandomShape) {
    // 300 x 4 target, 100 x 4 source: left = 150 - 50 = 100.
    Layer32bpp& target = addGuarded("target", 300, 4, 0);
    Layer32bpp& source = addLayer32("source", 100, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 100; ++x) {
            source.pixels32()[y * 100 + x] = static_cast<std::uint32_t>(1000 * (y + 1) + x);
        }
    }
    auto jitter = create<CanalPlus32bpp>("canalPlus32bpp target source constFloat 100");
    // Row shifts at amplitude 100; they depend on the row only and are the same at both times. The
    // largest puts the last source pixel at 100 + 92 + 99 = 291, still inside the 300 columns.
    const int shifts[4] = {1, 16, 87, 92};
    for (int frame = 0; frame < 2; ++frame) {
        jitter->run(static_cast<float>(frame) * 0.7f);
        for (int y = 0; y < 4; ++y) {
            const int x0 = 100 + shifts[y];
            EXPECT_EQ(at(target, x0, y), static_cast<std::uint32_t>(1000 * (y + 1))) << y;
            EXPECT_EQ(at(target, x0 + 99, y), static_cast<std::uint32_t>(1000 * (y + 1) + 99));
            EXPECT_EQ(at(target, x0 - 1, y), 0u);
        }
    }
    EXPECT_TRUE(guardsIntact());
}

TEST_F(TvNoise, RowJitterOfALargerSourceShowsItsMiddle) {
    // Source 10 x 8 on a 6 x 4 target: left = -2, top = -2, source rows 2 .. 5.
    Layer32bpp& target = addGuarded("target", 6, 4, 7);
    Layer32bpp& source = addLayer32("source", 10, 8);
    for (int i = 0; i < 80; ++i) {
        source.pixels32()[i] = static_cast<std::uint32_t>(100 + i);
    }
    auto still = create<CanalPlus32bpp>("canalPlus32bpp target source constFloat 0");
    still->run(0.0f);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The first visible pixel is source (2, 2), value 100 + 2 * 10 + 2 = 122.
            ASSERT_EQ(at(target, x, y), static_cast<std::uint32_t>(100 + (y + 2) * 10 + x + 2));
        }
    }
    // Rows that move right leave their first columns as they were.
    target.fill(7, 24, 32);
    auto moved = create<CanalPlus32bpp>("canalPlus32bpp target source constFloat 100");
    moved->run(0.0f);
    // The shifts count from the first row drawn: target row 0 shows source row 2 but moves by 1,
    // the first shift, and row 1 moves by 16, beyond the width of 6.
    EXPECT_EQ(at(target, 0, 1), 7u);                 // shifted by 16: all kept
    EXPECT_EQ(at(target, 0, 0), 100u + 2 * 10 + 1);  // shifted by 1
    EXPECT_TRUE(guardsIntact());
}

TEST_F(TvNoise, CosineWaveShiftsRowsBothWays) {
    Layer32bpp& target = addGuarded("target", 12, 3, 0);
    Layer32bpp& source = addLayer32("source", 12, 3);
    for (int i = 0; i < 36; ++i) {
        source.pixels32()[i] = static_cast<std::uint32_t>(i + 1);
    }
    // Frequency 0: every row moves by trunc(cos(t) * amplitude).
    auto wave = create<CanalPlusFilter32bpp>(
        "canalPlusFilter32bpp target source constFloat 3 constFloat 0");
    wave->run(0.0f);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(at(target, 3, y), at(source, 0, y));
        EXPECT_EQ(at(target, 2, y), 0u);
    }
    target.fill(0, 36, 32);
    wave->run(2.0f);
    for (int y = 0; y < 3; ++y) {
        // Moved left by 1 (trunc(3 cos 2) = trunc(-1.25)): columns 1 .. 11 at 0 .. 10.
        EXPECT_EQ(at(target, 0, y), at(source, 1, y));
        EXPECT_EQ(at(target, 10, y), at(source, 11, y));
        EXPECT_EQ(at(target, 11, y), 0u);
    }
    // The offset of a row follows its source row number.
    auto rows = create<CanalPlusFilter32bpp>(
        "canalPlusFilter32bpp target source constFloat 2 constFloat 1.5707964");
    target.fill(0, 36, 32);
    rows->run(0.0f);
    for (int y = 0; y < 3; ++y) {
        // The shifts are 2, 0 and -2 for rows 0, 1 and 2, as the cosine goes from 1 over 0 to -1.
        const int shift = static_cast<int>(std::cos(static_cast<float>(y) * 1.5707964f) * 2.0f);
        // The two max calls cover both directions: shift 2 compares target column 2 with source
        // column 0, shift -2 compares target column 0 with source column 2.
        EXPECT_EQ(at(target, std::max(shift, 0), y), at(source, std::max(-shift, 0), y)) << y;
    }
    EXPECT_TRUE(guardsIntact());
}

TEST_F(TvNoise, NoiseLinesAtTimeZeroCoverTheTargetUntilTheFirstUpdate) {
    // Wider and higher than 640: the flags follow the target.
    Layer32bpp& target = addGuarded("target", 700, 660, 0);
    addColour("ink", 0x00C0C0C0);
    auto lines = create<NoiseLines32bpp>("noiseLines32bpp target ink constInt 32");
    lines->run(0.0f);
    EXPECT_EQ(rowsOf(target, 0x00C0C0C0), 660);
    target.fill(0, 700 * 660, 32);
    // The first update comes after 0.05 and no later than 0.1; until then each row counts as lit.
    lines->run(0.05f);
    EXPECT_EQ(rowsOf(target, 0x00C0C0C0), 660);
    target.fill(0, 700 * 660, 32);
    lines->run(0.1f);
    const int lit = rowsOf(target, 0x00C0C0C0);
    EXPECT_EQ(lit + rowsOf(target, 0), 660);
    EXPECT_GT(lit, 20);
    EXPECT_LT(lit, 200);
    // A render mode blends the lines.
    auto half = create<NoiseLines32bpp>("noiseLines32bpp target ink constInt 16");
    target.fill(0, 700 * 660, 32);
    half->run(0.0f);
    EXPECT_EQ(at(target, 699, 659), 0x00606060u);
    EXPECT_TRUE(guardsIntact());
}

TEST_F(TvNoise, CornerListsFollowTheRadius) {
    const struct {
        int radius, edges, solids;
    } cases[] = {{1, 1, 0}, {3, 4, 1}, {64, 96, 851}, {0, 0, 0}, {-5, 0, 0}};
    // Pixels are sorted by their distance d from (radius, radius): between radius and radius + 1
    // they are edges, beyond that solid. For radius 3, (0, 0) has d = sqrt(18) = 4.24 and is
    // solid, while (1, 0), (0, 1), (2, 0) and (0, 2) have 3.61 or 3.16 and are the four edges. A
    // radius of 0 or less gives empty lists.
    for (const auto& c : cases) {
        CornerMask mask(200, 200, 0, c.radius);
        EXPECT_EQ(mask.edgeCount, c.edges) << c.radius;
        EXPECT_EQ(mask.solidCount, c.solids) << c.radius;
    }
    CornerMask one(200, 200, 0, 1);
    ASSERT_EQ(one.edgeCount, 1);
    EXPECT_EQ(one.edges[0].x, 0);
    EXPECT_EQ(one.edges[0].y, 0);
    // The pixel is d = sqrt(2) from (1, 1), so its weight is 1 - (sqrt(2) - 1) = 0.586.
    EXPECT_NEAR(one.edges[0].weight, 2.0 - std::sqrt(2.0), 1e-6);
    CornerMask three(200, 200, 0, 3);
    EXPECT_EQ(three.solids[0].x, 0);
    EXPECT_EQ(three.solids[0].y, 0);
}

TEST_F(TvNoise, CornersAreDrawnInTheFourMirroredPlaces) {
    Layer32bpp& target = addGuarded("target", 9, 7, 0x00FFFFFF);
    addColour("back", 0x00000000);
    auto corners = create<AddCorners32bpp>("addCorners32bpp target back 3");
    corners->run(0.0f);
    for (const auto& [x, y] : {std::pair{0, 0}, {8, 0}, {0, 6}, {8, 6}}) {
        EXPECT_EQ(at(target, x, y), 0u) << x << "," << y;
    }
    // Edge pixel (1, 0) of radius 3: d = sqrt(13), weight 1 - (d - 3).
    const float w = 1.0f - (std::sqrt(13.0f) - 3.0f);
    // The weight is the share of the old colour that stays: 255 * 0.394 = 100.6, cut to 100, as
    // the corner colour is black.
    const auto v = static_cast<std::uint32_t>(255.0f * w);
    const std::uint32_t edge = v << 16 | v << 8 | v;
    // (1, 0) is mirrored as 8 - x and 6 - y; (0, 1) is its twin across the diagonal, and (8, 5)
    // that twin in the opposite corner.
    for (const auto& [x, y] : {std::pair{1, 0}, {7, 0}, {1, 6}, {7, 6}, {0, 1}, {8, 5}}) {
        EXPECT_EQ(at(target, x, y), edge) << x << "," << y;
    }
    EXPECT_EQ(at(target, 3, 3), 0x00FFFFFFu);
    EXPECT_EQ(rowsOf(target, 0x00FFFFFF), 1);  // only the middle row is untouched

    // A target smaller than the corner keeps every pixel inside it.
    addGuarded("tiny", 5, 3, 0x00FFFFFF);
    // Most of a corner of radius 64 lies outside 5 x 3 pixels, so the guards would show a write
    // that wasn't clipped.
    auto big = create<AddCorners32bpp>("addCorners32bpp tiny back 64");
    big->run(0.0f);
    EXPECT_TRUE(guardsIntact());
    // 64 is the largest radius accepted; 65 fails in create and leaves the log message that the
    // next check looks for.
    EXPECT_THROW(create<AddCorners32bpp>("addCorners32bpp target back 65"), error);
    EXPECT_NE(logText().find("Fatal: AddCorners32bpp (main.txt) : rayon 65 is above 64"),
              std::string::npos);
}

}  // namespace
}  // namespace halvane
