#include "effects2d/outlines/OutlineComponents.h"

#include <gtest/gtest.h>

#include <cstring>

#include "EffectFixture.h"
#include "base/Error.h"

namespace halvane {
namespace {

class OutlineEffects : public test::EffectFixture {};

int litPixels(const Layer32bpp& layer) {
    int n = 0;
    for (int i = 0; i < layer.width * layer.height; ++i) {
        n += layer.pixels32()[i] != 0;
    }
    return n;
}

TEST_F(OutlineEffects, CirclePrecisionTwoOrLessDrawsATriangle) {
    struct Case {
        int precision;
        int segments;
        bool leftmostLit;  // (cx - 10, cy): on the circle, not on the triangle
    };
    const Case cases[] = {{2, 3, false}, {-5, 3, false}, {3, 3, false}, {16, 16, true}};
    for (const Case& c : cases) {
        addPalette("pal");
        Layer32bpp& target = addLayer32("target", 64, 64, 0);
        Circle32bpp circle(parse("circle32bpp target pal " + std::to_string(c.precision) +
                                 " constVector2 0 0 constFloat 10 constInt 32"));
        EXPECT_EQ(circle.segments, c.segments);
        circle.run(0.0f);
        EXPECT_FLOAT_EQ(circle.centreX, 32.0f);
        // Left edge of the triangle is the chord at x = cx - 5.
        const std::uint32_t* px = target.pixels32();
        EXPECT_EQ(px[32 * 64 + 22] != 0, c.leftmostLit) << c.precision;
        if (c.segments == 3) {
            EXPECT_NE(px[32 * 64 + 27] | px[32 * 64 + 26], 0u);
        }
        Repository::instance().clear();
    }
}

TEST_F(OutlineEffects, CirclePrecisionAboveTheCapIsRefused) {
    addPalette("pal");
    addLayer32("target", 16, 16);
    EXPECT_THROW(Circle32bpp c(parse("circle32bpp target pal 100000 constVector2 0 0 "
                                     "constFloat 10 constInt 32")),
                 error);
    EXPECT_NE(logText().find("Fatal: Circle32bpp : precision 100000"), std::string::npos);
}

TEST_F(OutlineEffects, DashedCircleRatioOneIsThePolygonAndRatioZeroIsNothing) {
    addPalette("pal");
    Layer32bpp& polygon = addLayer32("polygon", 64, 64);
    Layer32bpp& dashed = addLayer32("dashed", 64, 64);
    Layer32bpp& empty = addLayer32("empty", 64, 64);
    Circle32bpp circle(
        parse("circle32bpp polygon pal 5 constVector2 0 0 constFloat 20 constInt 32"));
    DashedCircle32bpp full(
        parse("dashedCircle32bpp dashed pal constFloat 5 constFloat 1 "
              "constVector2 0 0 constFloat 0 constFloat 20 constInt 32"));
    DashedCircle32bpp none(
        parse("dashedCircle32bpp empty pal constFloat 5 constFloat 0 "
              "constVector2 0 0 constFloat 0 constFloat 20 constInt 32"));
    circle.run(0.0f);
    full.run(0.0f);
    none.run(0.0f);
    EXPECT_GT(litPixels(polygon), 100);
    EXPECT_EQ(std::memcmp(polygon.pixels, dashed.pixels, 64 * 64 * 4), 0);
    EXPECT_EQ(litPixels(empty), 0);
}

TEST_F(OutlineEffects, DashedCircleWithoutDashesOrWithHugeCountsDrawsNothing) {
    addPalette("pal");
    Layer32bpp& target = addLayer32("target", 32, 32);
    for (const char* n : {"0", "-3", "1e9"}) {
        DashedCircle32bpp c(parse(std::string("dashedCircle32bpp target pal constFloat ") + n +
                                  " constFloat 0.5 constVector2 0 0 constFloat 0 constFloat 8 "
                                  "constInt 32"));
        c.run(0.0f);
        EXPECT_EQ(litPixels(target), 0) << n;
    }
}

TEST_F(OutlineEffects, TunnelInModeZeroDrawsNothingButAdvances) {
    Layer32bpp& target = addLayer32("target", 160, 120);
    auto colour = std::make_unique<ColorSymbol>(Color{0x00FFFFFF});
    Repository::instance().add(std::move(colour), "white");
    NubisTunnel32bpp off(parse("nubisTunnel32bpp target white constInt 0"));
    off.run(1.0f);  // T = 30, s = 15
    EXPECT_EQ(litPixels(target), 0);
    EXPECT_FLOAT_EQ(off.tunnel.lastScaledTime, 15.0f);
    EXPECT_FLOAT_EQ(off.tunnel.points[0].z, 256.0f - 60.0f);
    EXPECT_FLOAT_EQ(off.tunnel.points[1].z, 255.0f - 60.0f);
    EXPECT_EQ(off.tunnel.ramp[0], 0u);
    EXPECT_EQ(off.tunnel.ramp[31], 0x00F7F7F7u);

    NubisTunnel32bpp on(parse("nubisTunnel32bpp target white constInt 32"));
    on.run(1.0f);
    EXPECT_GT(litPixels(target), 0);
    // The inset window keeps row 0, column 0 and the last rows and columns clear.
    for (int x = 0; x < 160; ++x) {
        EXPECT_EQ(target.pixels32()[x], 0u);
        EXPECT_EQ(target.pixels32()[119 * 160 + x], 0u);
    }
}

TEST_F(OutlineEffects, TunnelRespawnsPassedSegmentsAtTheFarEnd) {
    RingTunnel tunnel(0x00FFFFFF);
    // s = 63.5: the first pair's tail (z 255) drops to 1.0 and respawns.
    tunnel.update(127.0f);
    EXPECT_FLOAT_EQ(tunnel.points[1].z, 256.0f - 1.0f + 1.0f);
    EXPECT_FLOAT_EQ(tunnel.points[0].z, 256.0f + 1.0f);
    EXPECT_FLOAT_EQ(tunnel.sway[1].sx, 41.0f * std::sin(63.5f * 0.05f));
    // The second pair's tail went to -1: it respawns by the same amount.
    EXPECT_FLOAT_EQ(tunnel.points[3].z, 255.0f - 1.0f);
    EXPECT_FLOAT_EQ(tunnel.points[2].z, 256.0f - 1.0f);
    // A small step moves every pair nearer without respawning.
    RingTunnel slow(0x00FFFFFF);
    slow.update(2.0f);
    EXPECT_FLOAT_EQ(slow.points[1].z, 255.0f - 4.0f);
    EXPECT_FLOAT_EQ(slow.points[1].x, 0.0f);
}

TEST_F(OutlineEffects, TunnelOnATinyLayerStaysInside) {
    test::GuardedLayer g(4, 3);
    RingTunnel tunnel(0x00FFFFFF);
    ClipWindow clip(g.layer());
    clip.setBounds(1, g.layer().height - 4, 1, g.layer().width - 3);
    for (int f = 1; f < 50; ++f) {
        tunnel.update(static_cast<float>(f) * 10.0f);
        tunnel.draw(g.layer(), clip);
    }
    EXPECT_TRUE(g.guardsIntact());
}

}  // namespace
}  // namespace halvane
