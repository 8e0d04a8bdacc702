// The edge walker's coverage: which pixels a polygon fills, through the flat
// colour rasterizer on tiny layers. Polygons are drawn with the colour 1 in
// mode 35 (plain add), so a pixel drawn twice reads 2.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "GuardedLayer.h"
#include "PixelFixture.h"
#include "RasterFixture.h"
#include "pixels/RenderMode.h"

namespace halvane {
namespace {

using test::makeLayer32;
using test::rasterize;
using test::rasterizeSquare;
using test::targetOf;

Material addOne() {
    Material m;
    m.rendu = kModeAddNoSat;
    // With no depth mode a pixel's value depends on coverage alone, not on what was drawn there
    // before.
    m.depthMode = kDepthNone;
    return m;
}

int countValue(const Layer32bpp& layer, std::uint32_t value) {
    int n = 0;
    for (int i = 0; i < layer.pixelCount(); ++i) {
        n += layer.pixels32()[i] == value;
    }
    return n;
}

TEST(RasterCoverage, SquareOfTwoTrianglesFillsExactlyItsPixels) {
    auto layer = makeLayer32(32, 32);
    Material m = addOne();
    // The square covers x 5 to 14 and y 7 to 16: left and top edges belong to it, right and bottom
    // ones don't. A diagonal pixel drawn by both triangles would read 2.
    rasterizeSquare(RasterizerKind::FlatColor, targetOf(*layer), m, 5, 7, 10, 1);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 5 && x < 15 && y >= 7 && y < 17;
            ASSERT_EQ(layer->pixels32()[y * 32 + x], inside ? 1u : 0u) << x << "," << y;
        }
    }
}

// A grid of squares with jittered shared corners, two triangles each: every
// pixel is drawn at most once, and the inside of the grid has no hole.
TEST(RasterCoverage, SharedEdgesAreDrawnOnce) {
    constexpr int kCells = 5;
    auto layer = makeLayer32(64, 64);
    Material m = addOne();
    const RasterTarget target = targetOf(*layer);
    // Corners are stored once and shared, so neighbouring triangles get bit-identical edge ends.
    // Computing them per cell could leave gaps or overlaps by rounding.
    float px[kCells + 1][kCells + 1];
    float py[kCells + 1][kCells + 1];
    std::uint32_t seed = 7;
    auto jitter = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed, which a float holds exactly, become a number from 0 up to 1
        // and then a shift from -1.5 up to 1.5.
        return static_cast<float>(seed >> 8) / 16777216.0f * 3.0f - 1.5f;
    };
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            px[j][i] = 6.0f + 10.0f * i + jitter();
            py[j][i] = 6.0f + 10.0f * j + jitter();
        }
    }
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const test::ScreenCorner tl{px[j][i], py[j][i]}, tr{px[j][i + 1], py[j][i + 1]},
                bl{px[j + 1][i], py[j + 1][i]}, br{px[j + 1][i + 1], py[j + 1][i + 1]};
            // Both triangles run counter-clockwise on the screen, as a clockwise one would draw
            // nothing.
            rasterize(RasterizerKind::FlatColor, target, m, {tl, bl, br}, 1);
            rasterize(RasterizerKind::FlatColor, target, m, {tl, br, tr}, 1);
        }
    }
    // A pixel drawn twice is neither 0 nor 1 and would make the sum fall short of 4096.
    EXPECT_EQ(countValue(*layer, 0) + countValue(*layer, 1), 64 * 64);
    // The outer corners lie around 6 and 56. With the jitter the border reaches in to 7.5 and 54.5
    // at most, so pixels 8 to 53 are inside for certain.
    for (int y = 8; y < 54; ++y) {
        for (int x = 8; x < 54; ++x) {
            ASSERT_EQ(layer->pixels32()[y * 64 + x], 1u) << x << "," << y;
        }
    }
}

TEST(RasterCoverage, OneRowTriangleFillsItsOneScanline) {
    auto layer = makeLayer32(32, 32);
    Material m = addOne();
    // Only scanline 3 lies between y = 2.5 and 3.5; there the edges cross at
    // x = 4 and x = 9.
    rasterize(RasterizerKind::FlatColor, targetOf(*layer), m, {{2, 2.5f}, {6, 3.5f}, {12, 2.5f}},
              1);
    // The left crossing is included and the right one is not: x 4 to 8, five pixels.
    EXPECT_EQ(countValue(*layer, 1), 5);
    for (int x = 4; x < 9; ++x) {
        EXPECT_EQ(layer->pixels32()[3 * 32 + x], 1u) << x;
    }
}

// Scanlines lie at whole y values, so a triangle between 3.2 and 3.9 meets none. The other two
// fail on their winding: one runs clockwise and one has its corners on a single line.
TEST(RasterCoverage, PolygonsThatCoverNoScanlineOrRunClockwiseDrawNothing) {
    struct Case {
        const char* what;
        test::ScreenCorner a, b, c;
    };
    const Case cases[] = {
        {"all corners between two scanlines", {2, 3.2f}, {6, 3.9f}, {12, 3.5f}},
        {"clockwise", {5, 5}, {15, 15}, {5, 15}},
        {"zero area", {5, 5}, {10, 10}, {15, 15}},
    };
    for (const Case& c : cases) {
        auto layer = makeLayer32(32, 32);
        Material m = addOne();
        rasterize(RasterizerKind::FlatColor, targetOf(*layer), m, {c.a, c.b, c.c}, 1);
        EXPECT_EQ(countValue(*layer, 0), 32 * 32) << c.what;
    }
}

TEST(RasterCoverage, PentagonFillsLikeItsFan) {
    auto fan = makeLayer32(32, 32);
    auto whole = makeLayer32(32, 32);
    Material m = addOne();
    const test::ScreenCorner p[] = {
        {12.3f, 2.2f}, {3.1f, 11.7f}, {9.4f, 27.5f}, {24.8f, 25.1f}, {28.2f, 9.6f}};
    rasterize(RasterizerKind::FlatColor, targetOf(*whole), m, {p[0], p[1], p[2], p[3], p[4]}, 1);
    // The fan's triangles all start at corner 0. They share two inner diagonals, and since drawing
    // adds, a diagonal pixel drawn twice would differ from the whole pentagon.
    for (int i = 1; i + 1 < 5; ++i) {
        rasterize(RasterizerKind::FlatColor, targetOf(*fan), m, {p[0], p[i], p[i + 1]}, 1);
    }
    EXPECT_EQ(test::pixelsOf(*whole), test::pixelsOf(*fan));
    // Two empty layers would also be equal, so this makes sure something was filled; the
    // pentagon's area is about 430 pixels.
    EXPECT_GT(countValue(*whole, 1), 300);
}

// Corners that the float mapping puts a hair beyond the layer's edges (as
// clipped corners can be) fill the layer and write nothing outside it.
TEST(RasterCoverage, CornersJustBeyondTheBorderStayInsideTheLayer) {
    test::GuardedLayer guarded(32, 32);
    Material m = addOne();
    const RasterTarget target = targetOf(guarded.layer());
    const float lo = -0.0001f, hi = 32.0001f;
    rasterize(RasterizerKind::FlatColor, target, m, {{lo, lo}, {lo, hi}, {hi, hi}}, 1);
    rasterize(RasterizerKind::FlatColor, target, m, {{lo, lo}, {hi, hi}, {hi, lo}}, 1);
    EXPECT_TRUE(guarded.guardsIntact());
    // Every pixel reads exactly 1, so the overshoot of 0.0001 neither loses a border pixel nor
    // draws one twice along the diagonal.
    EXPECT_EQ(guarded.countNot(1), 0);
}

TEST(RasterCoverage, BrokenCornersDrawNothing) {
    test::GuardedLayer guarded(32, 32);
    Material m = addOne();
    const RasterTarget target = targetOf(guarded.layer());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    rasterize(RasterizerKind::FlatColor, target, m, {{nan, 2}, {2, 20}, {20, 20}}, 1);
    rasterize(RasterizerKind::FlatColor, target, m, {{2, 2}, {2, inf}, {20, 20}}, 1);
    // These corners are finite but far beyond the range of an int, where a plain conversion from
    // float is undefined, so they have to be caught before they become pixel positions.
    rasterize(RasterizerKind::FlatColor, target, m, {{2, 2}, {2, 1e30f}, {-1e30f, 20}}, 1);
    EXPECT_TRUE(guarded.guardsIntact());
    EXPECT_EQ(guarded.countNot(0), 0);
}

}  // namespace
}  // namespace halvane
