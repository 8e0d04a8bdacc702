/*
 * Draws antialiased lines into guarded layers and checks which pixels change and which colour ramp
 * entry each receives. A line refers to a ramp that shares coverage between two neighbouring
 * pixels at every step along its longer direction. Drawing cuts the line to a clip window, rasters
 * it and leaves the cut ends and the entry count in the line itself, where the tests read them.
 * Expected counts depend on the far end of a line being left out.
 */
#include "pixels/AntialiasedLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "GuardedLayer.h"
#include "pixels/RenderMode.h"

namespace halvane {
namespace {

using test::GuardedLayer;

// Entry k = 0x100 + k: every entry distinct and non-zero.
ColourRamp testRamp() {
    // With no entry equal to the 0 of an empty layer, countNot(0) counts every pixel written,
    // whichever entry it received.
    ColourRamp ramp{};
    for (int k = 0; k < kColourRampSize; ++k) {
        ramp[k] = 0x100u + static_cast<std::uint32_t>(k);
    }
    return ramp;
}

// The line keeps only a pointer to the ramp's data, so the ramp must outlive it; don't pass a
// temporary.
AntialiasedLine lineOf(const ColourRamp& ramp, float x0, float y0, float x1, float y1,
                       int mode = kModeNormal) {
    AntialiasedLine line;
    line.ramp = ramp.data();
    line.mode = mode;
    line.x0 = x0;
    line.y0 = y0;
    line.x1 = x1;
    line.y1 = y1;
    return line;
}

TEST(ColourRamp, RunsFromFromTowardsToWithFromsAlpha) {
    // The second argument is the starting colour and supplies the alpha; the first is the one
    // approached. Steps are 1/32, so entry 31 stops just short of it: 255 * 31 / 32 gives 247, or
    // 0xF7.
    const ColourRamp up = buildColourRamp(0x00FF8040, 0xAA000000);
    EXPECT_EQ(up[0], 0xAA000000u);
    EXPECT_EQ(up[16], 0xAA7F4020u);  // 255 * 16 / 32 = 127.5 -> 127
    EXPECT_EQ(up[31], 0xAAF77C3Eu);  // 247.03, 124.0, 62.0
    // Going down, the truncation of the positive sum rounds towards from - 1.
    const ColourRamp down = buildColourRamp(0x00000000, 0x000A0A0A);
    EXPECT_EQ(down[1], 0x00090909u);   // 10 - 10/32 = 9.69
    EXPECT_EQ(down[31], 0x00000000u);  // 10 - 310/32 = 0.31
}

TEST(AntialiasedLine, HorizontalLineWritesTwoRowsOfTenColumns) {
    const ColourRamp ramp = testRamp();
    GuardedLayer g(40, 40);
    AntialiasedLine line = lineOf(ramp, 10.0f, 20.0f, 20.0f, 20.0f);
    // Column 20 is the excluded end, which leaves columns 10 to 19. With y exactly on row 20, that
    // row gets the strongest entry and row 21 the weakest, so 10 columns make 20 entries.
    drawAntialiasedLine(line, g.layer(), ClipWindow(g.layer()));
    for (int x = 10; x < 20; ++x) {
        EXPECT_EQ(g.at(x, 20), ramp[31]) << x;
        EXPECT_EQ(g.at(x, 21), ramp[0]) << x;
    }
    EXPECT_EQ(g.countNot(0), 20);
    EXPECT_EQ(line.entryCount, 20);
}

TEST(AntialiasedLine, SteepLineSplitsCoverageBetweenNeighbourColumns) {
    const ColourRamp ramp = testRamp();
    GuardedLayer g(16, 16);
    // x = 5.5 on every row: fraction 0x8000 gives f = 16.
    AntialiasedLine line = lineOf(ramp, 5.5f, 6.0f, 5.5f, 2.0f);
    drawAntialiasedLine(line, g.layer(), ClipWindow(g.layer()));
    for (int y = 2; y < 6; ++y) {
        EXPECT_EQ(g.at(6, y), ramp[16]) << y;
        EXPECT_EQ(g.at(5, y), ramp[15]) << y;
    }
    EXPECT_EQ(g.countNot(0), 8);
}

TEST(AntialiasedLine, LayersOfDifferentWidthsDrawnInTurnUseTheirOwnRows) {
    // The row table of the last layer drawn must not serve the next one: a
    // narrower, a wider, a shorter and a taller layer in turn, a steep and a
    // shallow line on each.
    const ColourRamp ramp = testRamp();
    const std::pair<int, int> sizes[] = {{40, 30}, {23, 30}, {57, 30}, {57, 12}, {31, 45}};
    for (const auto& [w, h] : sizes) {
        GuardedLayer g(w, h);
        // Kept to columns 3 and 4, while the shallow line starts at column 6, so they never share
        // a pixel and their counts can be added.
        AntialiasedLine steep = lineOf(ramp, 3.0f, 1.0f, 3.0f, static_cast<float>(h - 1));
        drawAntialiasedLine(steep, g.layer(), ClipWindow(g.layer()));
        AntialiasedLine shallow = lineOf(ramp, 6.0f, 7.0f, static_cast<float>(w - 1), 7.0f);
        drawAntialiasedLine(shallow, g.layer(), ClipWindow(g.layer()));
        for (int y = 1; y < h - 1; ++y) {
            ASSERT_EQ(g.at(3, y), ramp[31]) << w << " x " << h << " row " << y;
            ASSERT_EQ(g.at(4, y), ramp[0]) << w << " x " << h << " row " << y;
        }
        for (int x = 6; x < w - 1; ++x) {
            ASSERT_EQ(g.at(x, 7), ramp[31]) << w << " x " << h << " column " << x;
            ASSERT_EQ(g.at(x, 8), ramp[0]) << w << " x " << h << " column " << x;
        }
        // The steep line covers rows 1 to h - 2 and the shallow one columns 6 to w - 2, two pixels
        // each. For 40 x 30 that is 2 * 28 + 2 * 33 = 122.
        EXPECT_EQ(g.countNot(0), 2 * (h - 2) + 2 * (w - 7)) << w << " x " << h;
        EXPECT_TRUE(g.guardsIntact()) << w << " x " << h;
    }
}

TEST(AntialiasedLine, RenderModeBlendsEveryPair) {
    const ColourRamp ramp = buildColourRamp(0x00404040, 0x00202020);
    GuardedLayer g(32, 32, 0x00101010);
    AntialiasedLine line = lineOf(ramp, 4.0f, 8.0f, 12.0f, 8.0f, kModeAdd);
    drawAntialiasedLine(line, g.layer(), ClipWindow(g.layer()));
    // Both pixels of a pair are blended with the background, the weak one too. Here ramp[31] is
    // 0x003F3F3F and ramp[0] is 0x00202020.
    EXPECT_EQ(g.at(4, 8), applyMode(kModeAdd, ramp[31], 0x00101010));
    EXPECT_EQ(g.at(4, 9), applyMode(kModeAdd, ramp[0], 0x00101010));
    // Uses rows 20 and 21, away from the first line, so the background value there can only mean
    // that nothing was drawn.
    line = lineOf(ramp, 4.0f, 20.0f, 12.0f, 20.0f, kModeOff);
    drawAntialiasedLine(line, g.layer(), ClipWindow(g.layer()));
    EXPECT_EQ(g.at(4, 20), 0x00101010u);
}

struct ClipCase {
    const char* what;
    float x0, y0, x1, y1;
    int expectedPixels;  // pixels written in a 32 x 32 layer
};

TEST(AntialiasedLine, ClipRejectsOutsideLinesAndCutsCrossingOnes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ClipCase cases[] = {
        {"left of the window", -20.0f, 3.0f, -5.0f, 9.0f, 0},
        {"below the window", 3.0f, 40.0f, 20.0f, 45.0f, 0},
        {"above and right", 40.0f, -4.0f, 60.0f, -10.0f, 0},
        {"non-finite end", nan, 3.0f, 10.0f, 3.0f, 0},
        {"infinite end", 4.0f, 3.0f, inf, 3.0f, 0},
        // Cut at column 0: columns 0 .. 19 on rows 5 and 6.
        {"crossing the left edge", -10.0f, 5.0f, 20.0f, 5.0f, 40},
        // Cut at the right column 31 (ceil): columns 10 .. 30.
        {"crossing the right edge", 10.0f, 5.0f, 50.0f, 5.0f, 42},
        // Far ends are cut without overflow: the whole row, 31 columns.
        {"huge coordinates", -1e30f, 7.0f, 1e30f, 7.0f, 62},
    };
    const ColourRamp ramp = testRamp();
    for (const ClipCase& c : cases) {
        GuardedLayer g(32, 32);
        AntialiasedLine line = lineOf(ramp, c.x0, c.y0, c.x1, c.y1);
        drawAntialiasedLine(line, g.layer(), ClipWindow(g.layer()));
        // Counts are two pixels per column: 20 columns after the cut at the left edge give 40, and
        // 21 before the right edge give 42.
        EXPECT_EQ(g.countNot(0), c.expectedPixels) << c.what;
        EXPECT_TRUE(g.guardsIntact()) << c.what;
    }
}

TEST(AntialiasedLine, CutLineStartsOnTheWindowEdge) {
    const ColourRamp ramp = testRamp();
    GuardedLayer g(32, 32);
    AntialiasedLine line = lineOf(ramp, -10.0f, 5.0f, 20.0f, 5.0f);
    drawAntialiasedLine(line, g.layer(), ClipWindow(g.layer()));
    // Clipping writes the cut end back into the caller's line, so x0 has moved from -10 to 0. A
    // line that is to be drawn again in full has to be set up anew.
    EXPECT_FLOAT_EQ(line.x0, 0.0f);
    EXPECT_EQ(g.at(0, 5), ramp[31]);
    EXPECT_EQ(g.at(19, 5), ramp[31]);
    EXPECT_EQ(g.at(20, 5), 0u);
}

TEST(AntialiasedLine, ExtraPixelPastTheLastColumnAndRowIsSkipped) {
    const ColourRamp ramp = testRamp();
    GuardedLayer g(16, 16);
    // Steep along the last column and shallow along the last row: the
    // neighbour pixel of each pair lies outside the layer.
    AntialiasedLine down = lineOf(ramp, 15.0f, 0.0f, 15.0f, 15.0f);
    drawAntialiasedLine(down, g.layer(), ClipWindow(g.layer()));
    AntialiasedLine across = lineOf(ramp, 0.0f, 15.0f, 15.0f, 15.0f);
    drawAntialiasedLine(across, g.layer(), ClipWindow(g.layer()));
    EXPECT_TRUE(g.guardsIntact());
    EXPECT_EQ(g.at(15, 3), ramp[31]);
    EXPECT_EQ(g.at(3, 15), ramp[31]);
    // An unclipped raster of a line far off the layer writes nothing.
    AntialiasedLine off = lineOf(ramp, -100.0f, -50.0f, 300.0f, 400.0f);
    // rasterLine is called without a clip window, so it has to keep to the layer by its own
    // checks. At x = 0 this line is already at y = 62.5, far below the 16 rows.
    rasterLine(off, g.layer());
    EXPECT_TRUE(g.guardsIntact());
}

TEST(AntialiasedLine, LongLinesOnLargeLayersStayInside) {
    const ColourRamp ramp = testRamp();
    GuardedLayer g(5000, 3);
    AntialiasedLine line = lineOf(ramp, 0.0f, 1.0f, 4999.0f, 1.5f);
    drawAntialiasedLine(line, g.layer(), ClipWindow(g.layer()));
    // Two entries for each of the 4999 columns, as the end column is left out; the tall layer
    // repeats this with 8999 rows. Entry storage must grow with the line's length.
    EXPECT_EQ(line.entryCount, 2 * 4999);
    EXPECT_TRUE(g.guardsIntact());
    GuardedLayer tall(3, 9000);
    AntialiasedLine v = lineOf(ramp, 1.0f, 0.0f, 1.0f, 8999.0f);
    drawAntialiasedLine(v, tall.layer(), ClipWindow(tall.layer()));
    EXPECT_EQ(v.entryCount, 2 * 8999);
    EXPECT_TRUE(tall.guardsIntact());
}

}  // namespace
}  // namespace halvane
