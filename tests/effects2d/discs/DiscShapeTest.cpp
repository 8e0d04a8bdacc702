/*
 * Checks the disc and ring shapes against the table they draw from, a list of pixel offsets sorted
 * by distance. A disc is the first innerCount entries in solid colour followed by ringCount fading
 * ones, and a ring leaves out the entries nearest the centre. The tests therefore walk the same
 * table around the expected centre and compare pixels and counts. Colour and size are set before
 * draw, while the centre stays in the middle of the layer unless it is set. The vector fades are
 * held to the scalar ones bit for bit.
 */
#include "effects2d/discs/DiscShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "EffectFixture.h"
#include "effects2d/discs/DiscFade.h"
#include "effects2d/discs/RingShape.h"
#include "effects2d/discs/SpiralOrder.h"

namespace halvane {
namespace {

using test::GuardedLayer;

// The three channels differ in both colours, so swapped channels would show.
constexpr std::uint32_t kBack = 0x00102030;
constexpr std::uint32_t kInk = 0x00F0E0D0;

// Pixel d faded towards kInk with weight f, by the reference.
std::uint32_t fadedTowardsInk(std::uint32_t d, float f) {
    // Offset 0 makes the by-value parameter a one-pixel picture that is faded in place. The colour
    // is kInk written as floats (0xF0 = 240, 0xE0 = 224, 0xD0 = 208) and must change with it.
    const std::int32_t here = 0;
    scalar::fadeAtOffsets(&d, &here, &f, 1, FadeColour{240.0f, 224.0f, 208.0f});
    return d;
}

TEST(SpiralOrder, HoldsEveryOffsetOnceSortedByDistance) {
    const SpiralOrder& order = SpiralOrder::instance();
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < SpiralOrder::kEntries; ++i) {
        seen.insert({order.dx[i], order.dy[i]});
        if (i > 0) {
            ASSERT_LE(order.keys[i - 1], order.keys[i]) << i;
        }
        const double d = std::sqrt(double(order.dx[i] * order.dx[i] + order.dy[i] * order.dy[i]));
        // Keys are distances in fixed point, cut to an integer: (1, 1) has 1.41421 * 1048576, so
        // 1482910.
        ASSERT_EQ(order.keys[i], static_cast<std::int32_t>(d * 1048576.0)) << i;
    }
    // A repeated offset would leave the set smaller than this.
    EXPECT_EQ(seen.size(), 65536u);
    EXPECT_EQ(order.dx[0], 0);
    EXPECT_EQ(order.dy[0], 0);
    // The order of equal distances is the one the exchanges produce; it is
    // part of the picture, so it is pinned here.
    const std::pair<int, int> first[] = {{0, 0},  {0, -1}, {0, 1},  {1, 0},
                                         {-1, 0}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(std::make_pair(order.dx[i], order.dy[i]), first[i]) << i;
    }
}

TEST(SpiralOrder, OffsetsAreKeptPerWidth) {
    const SpiralOrder& order = SpiralOrder::instance();
    const std::int32_t* a = order.offsetsFor(16);
    const std::int32_t* b = order.offsetsFor(640);
    // Asking for another width in between must not move or replace the first table.
    EXPECT_EQ(order.offsetsFor(16), a);
    for (int i : {1, 100, 65535}) {
        // Entry 1 is (0, -1), one row up: -16 for width 16 and -640 for width 640.
        EXPECT_EQ(a[i], order.dy[i] * 16 + order.dx[i]);
        EXPECT_EQ(b[i], order.dy[i] * 640 + order.dx[i]);
    }
}

TEST(DiscShape, RadiusOneCoversTheFirstSixEntries) {
    GuardedLayer g(16, 16, kBack);
    DiscShape disc(16, 16);
    disc.setColour(kInk);
    disc.setDiscSize(1.0f, 0.0f);
    // The count is trunc(2 pi r^2), here trunc(6.28): the centre, its four direct neighbours and
    // one diagonal.
    EXPECT_EQ(disc.innerCount, 6);
    EXPECT_EQ(disc.ringCount, 0);  // blur 0: a hard edge
    disc.draw(g.layer().pixels32());
    const SpiralOrder& order = SpiralOrder::instance();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(g.at(8 + order.dx[k], 8 + order.dy[k]), kInk) << k;
    }
    EXPECT_EQ(g.countNot(kBack), 6);
    // Entry 5 is (-1, 1), seen from the centre (8, 8).
    EXPECT_EQ(g.at(7, 9), kInk);  // the diagonal the sort picked
}

TEST(DiscShape, SoftEdgeFollowsTheFadeTable) {
    GuardedLayer g(64, 64, kBack);
    DiscShape disc(64, 64);
    disc.setColour(kInk);
    disc.setDiscSize(3.0f, 2.0f);
    EXPECT_EQ(disc.innerCount, 56);  // 2 pi 9
    // The fade reaches to radius 3 + 2 = 5, so trunc(157.08 - 56.55) = 100 entries. The weight
    // falls evenly from 1, which makes entry 10 about 0.9.
    EXPECT_EQ(disc.ringCount, static_cast<int>(6.2831855f * 25.0f - 6.2831855f * 9.0f));
    EXPECT_FLOAT_EQ(disc.fade[0], 1.0f);
    EXPECT_NEAR(disc.fade[10], 1.0f - 10.0f / static_cast<float>(disc.ringCount), 1e-5f);
    disc.draw(g.layer().pixels32());
    const SpiralOrder& order = SpiralOrder::instance();
    for (int k = 0; k < disc.ringCount; k += 7) {
        const int e = disc.innerCount + k;
        EXPECT_EQ(g.at(32 + order.dx[e], 32 + order.dy[e]), fadedTowardsInk(kBack, disc.fade[k]))
            << k;
    }
    // Even the last weight, 0.01, moves red by about 2 of its 224 steps, so all 156 entries differ
    // from the background.
    EXPECT_EQ(g.countNot(kBack), disc.innerCount + disc.ringCount);
}

TEST(DiscShape, CentresOffTheLayerDrawOnlyTheVisiblePart) {
    const SpiralOrder& order = SpiralOrder::instance();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        int cx, cy;  // centre pixel on a 32 x 32 layer
    };
    // A centre pixel is trunc((1 + v) * 16): -1.2 gives trunc(-3.2) = -3 and 1.3 gives trunc(36.8)
    // = 36.
    const Case cases[] = {
        {-1.2f, 0.0f, -3, 16}, {1.3f, 0.1f, 36, 17},   {0.0f, -1.5f, 16, -8},
        {-1.1f, 1.2f, -1, 35}, {0.99f, 0.99f, 31, 31}, {-30.0f, 0.0f, -464, 16},
        {1e30f, 0.0f, 0, 0},   {nan, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        GuardedLayer g(32, 32, kBack);
        DiscShape disc(32, 32);
        disc.setColour(kInk);
        disc.setDiscSize(6.0f, 0.0f);
        disc.setCentre(c.x, c.y);
        disc.draw(g.layer().pixels32());
        int visible = 0;
        // For the huge and the NaN centre the expected count stays 0: nothing may be drawn.
        if (std::isfinite(c.x) && std::fabs(c.x) < 100.0f) {
            // How many columns, and below rows, the centre lies outside the layer: 36 gives 36 -
            // 31 = 5.
            const int ox = c.cx < 0 ? -c.cx : (c.cx >= 32 ? c.cx - 31 : 0);
            const int oy = c.cy < 0 ? -c.cy : (c.cy >= 32 ? c.cy - 31 : 0);
            // Only a centre outside in both directions skips entries. With m the smaller distance,
            // the nearest visible pixel is at least m * sqrt(2) away and about 2 pi m^2 entries
            // are closer, so leaving out pi m^2 loses nothing visible. For (-1, 35), m is 1 and 3
            // entries are skipped.
            const int skip =
                static_cast<int>(3.14159265f * float(std::min(ox, oy) * std::min(ox, oy)));
            for (int k = skip; k < disc.innerCount; ++k) {
                const int x = c.cx + order.dx[k];
                const int y = c.cy + order.dy[k];
                visible += x >= 0 && x < 32 && y >= 0 && y < 32;
            }
        }
        EXPECT_EQ(g.countNot(kBack), visible) << c.x << "," << c.y;
        EXPECT_TRUE(g.guardsIntact()) << c.x << "," << c.y;
    }
}

TEST(DiscShape, ShapesLargerThanTheTableAreClippedToIt) {
    GuardedLayer g(300, 300, kBack);
    DiscShape disc(300, 300);
    disc.setColour(kInk);
    disc.setDiscSize(200.0f, 50.0f);
    // 2 pi 200^2 is about 251327, far above the 65536 entries, so the solid part takes the whole
    // table and no fade is left.
    EXPECT_EQ(disc.innerCount, SpiralOrder::kEntries);
    EXPECT_EQ(disc.ringCount, 0);
    disc.draw(g.layer().pixels32());
    EXPECT_EQ(g.countNot(kBack), SpiralOrder::kEntries);
    disc.setDiscSize(100.0f, 20.0f);  // table end inside the fade ring
    // The solid part takes trunc(2 pi 100^2) = 62831 entries. The fade would need about 27646 more
    // but gets the remaining 2705.
    EXPECT_EQ(disc.innerCount + disc.ringCount, SpiralOrder::kEntries);
    // The centre is now (15, 285), close to a corner, so the layer's borders cut the shape as well
    // as the table's end.
    disc.setCentre(-0.9f, 0.9f);
    disc.draw(g.layer().pixels32());
    EXPECT_TRUE(g.guardsIntact());
    // The counts come from the squared radius: a negative radius draws the
    // disc of its magnitude, and an edge inside it none.
    disc.setDiscSize(-5.0f, 3.0f);
    // trunc(2 pi 25) = 157. The outer edge is -5 + 3 = -2, whose square is smaller, so the ring
    // count would be negative and becomes 0.
    EXPECT_EQ(disc.innerCount, 157);
    EXPECT_EQ(disc.ringCount, 0);
    for (float bad :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // Infinity gives an empty shape, not one clamped to the full table like radius 200 above.
        disc.setDiscSize(bad, bad);
        EXPECT_EQ(disc.innerCount, 0) << bad;
        EXPECT_EQ(disc.ringCount, 0) << bad;
    }
}

TEST(RingShape, LeavesTheHoleAndFadesBothEdges) {
    GuardedLayer g(64, 64, kBack);
    RingShape ring(64, 64);
    ring.setColour(kInk);
    // Inner radius 3, outer radius 6, each with a fade of width 1, so the fades reach from radius
    // 2 to 3 and from 6 to 7.
    ring.setRingSize(3.0f, 6.0f, 1.0f, 1.0f);
    EXPECT_EQ(ring.innerCountRing, 56);  // trunc(2 pi 9)
    EXPECT_EQ(ring.innerFadeCount, 31);  // trunc(2 pi 9 - 2 pi 4)
    EXPECT_EQ(ring.innerCount, 226);     // trunc(2 pi 36)
    EXPECT_EQ(ring.ringCount, 81);       // trunc(2 pi 49 - 226)
    EXPECT_FLOAT_EQ(ring.innerFade[0], 0.0f);
    ring.draw(g.layer().pixels32());
    const SpiralOrder& order = SpiralOrder::instance();
    auto at = [&](int k) { return g.at(32 + order.dx[k], 32 + order.dy[k]); };
    // The inner fade ends where the solid part begins, at entry 56, so it starts at 56 - 31 = 25
    // and everything before that is the hole.
    for (int k = 0; k < 25; ++k) {
        EXPECT_EQ(at(k), kBack) << k;
    }
    EXPECT_EQ(at(25), kBack);  // inner fade weight 0
    EXPECT_EQ(at(26), fadedTowardsInk(kBack, ring.innerFade[1]));
    for (int k = 56; k < 226; ++k) {
        EXPECT_EQ(at(k), kInk) << k;
    }
    EXPECT_EQ(at(226), kInk);  // outer fade weight 1
    // Entries 0 to 306 belong to the shape. The 25 of the hole and the one with weight 0 keep the
    // background, which leaves 281.
    EXPECT_EQ(g.countNot(kBack), 226 + 81 - 26);
}

TEST(DiscFade, Sse2MatchesTheScalarReference) {
    // The fixed seed gives the same data in every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    // Any pixel, colour and weight, the ends of the weight range included.
    const int n = 4096;
    std::vector<std::uint32_t> a(n), b(n);
    std::vector<std::int32_t> offsets(n);
    std::vector<float> weights(n);
    for (int round = 0; round < 50; ++round) {
        const std::uint32_t c = rng();
        const FadeColour colour{float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF)};
        for (int i = 0; i < n; ++i) {
            a[i] = b[i] = rng();
            // Weight i goes to pixel n - 1 - i, against memory order. Each pixel is named once, so
            // none is faded twice here.
            offsets[i] = n - 1 - i;
            // The distribution leaves out 1.0, so every 97th weight is set to an end of the range:
            // i = 0 gives 0 and i = 97 gives 1.
            weights[i] = (i % 97 == 0) ? static_cast<float>(i % 2) : weight(rng);
        }
        sse2::fadeAtOffsets(a.data(), offsets.data(), weights.data(), n, colour);
        scalar::fadeAtOffsets(b.data(), offsets.data(), weights.data(), n, colour);
        ASSERT_EQ(a, b) << "round " << round;
    }
    // Points inside and outside a small layer: the same pixels faded, none
    // outside the layer.
    std::vector<std::int32_t> dx(n), dy(n);
    for (int i = 0; i < n; ++i) {
        // The cast comes before the subtraction, which would otherwise wrap in unsigned
        // arithmetic. The points span -30 to 30 by -20 to 20, only 2501 places for 4096 entries,
        // so some repeat and their fades build on each other.
        dx[i] = static_cast<std::int32_t>(rng() % 61) - 30;
        dy[i] = static_cast<std::int32_t>(rng() % 41) - 20;
        weights[i] = weight(rng);
    }
    GuardedLayer fast(37, 23, kBack), reference(37, 23, kBack);
    const FadeColour ink{240.0f, 224.0f, 208.0f};
    // The middle, a corner, and a centre from which only columns 0 to 5 of rows 20 to 22 can be
    // reached. The layers are not reset in between.
    for (const auto& [x, y] : {std::pair{18, 11}, std::pair{0, 0}, std::pair{-25, 40}}) {
        const PixelView32 f{fast.layer().pixels32(), 37, 23, 37};
        const PixelView32 r{reference.layer().pixels32(), 37, 23, 37};
        sse2::fadeAtPoints(f, x, y, dx.data(), dy.data(), weights.data(), n, ink);
        scalar::fadeAtPoints(r, x, y, dx.data(), dy.data(), weights.data(), n, ink);
        for (int py = 0; py < 23; ++py) {
            for (int px = 0; px < 37; ++px) {
                ASSERT_EQ(fast.at(px, py), reference.at(px, py)) << x << "," << y;
            }
        }
    }
    // Two untouched layers would also have matched, so this shows that points were drawn.
    EXPECT_NE(fast.countNot(kBack), 0);
    EXPECT_TRUE(fast.guardsIntact());
    EXPECT_TRUE(reference.guardsIntact());
}

}  // namespace
}  // namespace halvane
