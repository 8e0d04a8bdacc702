// The depth modes of the span drawers against a Zbuffer: hidden and visible
// runs, ties, frame stamps and the range of the stored depth.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "PixelFixture.h"
#include "RasterFixture.h"
#include "engine3d/Rasterizers.h"
#include "pixels/RenderMode.h"

namespace halvane {
namespace {

using test::makeLayer32;
using test::rasterize;
using test::rasterizeSquare;
using test::targetOf;

Material flat(int depthMode) {
    Material m;
    m.depthMode = depthMode;
    return m;
}

std::vector<std::uint32_t> entriesOf(const Zbuffer& z) {
    return test::pixelsOf(z.buffer);
}

// A square at w = 0.5 drawn first with depth mode 2, then a larger one
// around it at w2 with the mode under test.
TEST(RasterDepth, DepthModesTestAndWriteAsTheySay) {
    constexpr std::uint32_t kFirst = 0x00800000;  // nearest(0.5 * 2^24)
    struct Case {
        int mode;
        float w2;
        std::uint32_t overlapColour;
        std::uint32_t overlapDepth;
        std::uint32_t outsideDepth;
    };
    const Case cases[] = {
        {kDepthTestAndWrite, 0.25f, 1, kFirst, 0x00400000},
        {kDepthTestAndWrite, 0.75f, 2, 0x00C00000, 0x00C00000},
        {kDepthTestOnly, 0.25f, 1, kFirst, 0},
        {kDepthTestOnly, 0.75f, 2, kFirst, 0},
        {kDepthWriteOnly, 0.25f, 2, 0x00400000, 0x00400000},
        {kDepthNone, 0.25f, 2, kFirst, 0},
    };
    for (const Case& c : cases) {
        auto layer = makeLayer32(32, 32);
        Zbuffer depth(32, 32);
        const RasterTarget target = targetOf(*layer, &depth);
        Material first = flat(kDepthTestAndWrite);
        Material second = flat(c.mode);
        rasterizeSquare(RasterizerKind::FlatColor, target, first, 10, 10, 8, 1, 0.5f);
        rasterizeSquare(RasterizerKind::FlatColor, target, second, 4, 4, 20, 2, c.w2);
        const int inside = 12 * 32 + 12;
        const int outside = 6 * 32 + 6;
        EXPECT_EQ(layer->pixels32()[inside], c.overlapColour) << c.mode << " " << c.w2;
        EXPECT_EQ(layer->pixels32()[outside], 2u) << c.mode << " " << c.w2;
        EXPECT_EQ(depth.buffer.pixels32()[inside], c.overlapDepth) << c.mode << " " << c.w2;
        EXPECT_EQ(depth.buffer.pixels32()[outside], c.outsideDepth) << c.mode << " " << c.w2;
    }
}

TEST(RasterDepth, WithoutADepthBufferEveryModeDrawsThePolygon) {
    for (int mode = 0; mode < 4; ++mode) {
        for (const auto rasterizerFor : {&scalar::rasterizerFor, &sse2::rasterizerFor}) {
            auto layer = makeLayer32(32, 32);
            Material m = flat(mode);
            test::ScreenPolygon p(m, targetOf(*layer), {{2, 2}, {2, 12}, {12, 12}}, 5);
            rasterizerFor(RasterizerKind::FlatColor)(targetOf(*layer), p.polygon());
            EXPECT_EQ(layer->pixels32()[10 * 32 + 4], 5u) << mode;
        }
    }
}

// A near triangle cuts the far one's spans into a hidden run between two
// visible runs; each visible run is textured from its own first pixel.
TEST(RasterDepth, HiddenRunsAreSkippedAndVisibleRunsDrawnInPlace) {
    auto layer = makeLayer32(64, 64);
    auto texture = makeLayer32(256, 256);
    for (int i = 0; i < 256 * 256; ++i) {
        texture->pixels32()[i] = 0x01000000u | static_cast<std::uint32_t>(i & 0xFF);
    }
    Zbuffer depth(64, 64);
    const RasterTarget target = targetOf(*layer, &depth);
    Material nearMaterial = flat(kDepthTestAndWrite);
    rasterizeSquare(RasterizerKind::FlatColor, target, nearMaterial, 20, 0, 10, 7, 0.9f);
    Material farMaterial;
    farMaterial.id = kMaterialTexture32bpp;
    farMaterial.map32bpp = texture.get();
    // Column x shows texel x (u = x / 256 at w 0.5).
    rasterize(RasterizerKind::Texture32bpp, target, farMaterial,
              {{0, 0, 0.5f, 0.5f / 256}, {0, 8, 0.5f, 0.5f / 256}, {60, 0, 0.5f, 60.5f / 256}});
    for (int x = 0; x < 56; ++x) {
        const std::uint32_t expected = x >= 20 && x < 30 ? 7u : 0x01000000u | x;
        EXPECT_EQ(layer->pixels32()[x], expected) << x;
    }
}

TEST(RasterDepth, TheSamePolygonTwiceChangesNothingAndATieIsVisible) {
    auto layer = makeLayer32(64, 64);
    auto texture = makeLayer32(256, 256);
    for (int i = 0; i < 256 * 256; ++i) {
        texture->pixels32()[i] = static_cast<std::uint32_t>(i) * 2654435761u;
    }
    Zbuffer depth(64, 64);
    depth.advance();
    const RasterTarget target = targetOf(*layer, &depth);
    Material m;
    m.id = kMaterialTexture32bpp;
    m.map32bpp = texture.get();
    test::ScreenPolygon p(m, target,
                          {{3, 2, 0.9f, 0, 0}, {9, 60, 0.3f, 0, 1}, {61, 30, 0.5f, 1.5f, 0.5f}});
    rasterizerFor(RasterizerKind::Texture32bpp)(target, p.polygon());
    const auto picture = test::pixelsOf(*layer);
    const auto entries = entriesOf(depth);
    rasterizerFor(RasterizerKind::Texture32bpp)(target, p.polygon());
    EXPECT_EQ(test::pixelsOf(*layer), picture);
    EXPECT_EQ(entriesOf(depth), entries);

    // The same polygon in a flat colour: every pixel of it is visible.
    Material other = flat(kDepthTestAndWrite);
    p.polygon().material = &other;
    p.polygon().color = 0x00123456;
    rasterizerFor(RasterizerKind::FlatColor)(target, p.polygon());
    for (int i = 0; i < 64 * 64; ++i) {
        if (entries[i] != 0) {
            ASSERT_EQ(layer->pixels32()[i], 0x00123456u) << i;
        }
    }
    EXPECT_EQ(entriesOf(depth), entries);
}

// The near plane (w = 1) gives the largest depth, 2^24 - 1, which stays below
// the stamp; after advance, every entry of the earlier frame is farther than
// anything of the new frame.
TEST(RasterDepth, EarlierFramesNeverHideTheCurrentOne) {
    auto layer = makeLayer32(32, 32);
    Zbuffer depth(32, 32);
    for (int i = 0; i < 5; ++i) {
        depth.advance();
    }
    Material m = flat(kDepthTestAndWrite);
    rasterizeSquare(RasterizerKind::FlatColor, targetOf(*layer, &depth), m, 0, 0, 32, 1, 1.0f);
    EXPECT_EQ(depth.buffer.pixels32()[100], 0x05FFFFFFu);
    // A span whose gradient would carry it past 1.0 is held below the stamp too.
    rasterize(RasterizerKind::FlatColor, targetOf(*layer, &depth), m,
              {{0, 0, 1.0f}, {0, 4, 1.0f}, {32, 0, 1.2f}}, 1);
    EXPECT_EQ(depth.buffer.pixels32()[31] & 0xFF000000u, 0x05000000u);

    depth.advance();
    rasterizeSquare(RasterizerKind::FlatColor, targetOf(*layer, &depth), m, 0, 0, 32, 2, 0.001f);
    EXPECT_EQ(test::pixelsOf(*layer), std::vector<std::uint32_t>(32 * 32, 2));
    EXPECT_EQ(depth.buffer.pixels32()[100], 0x06000000u | 16777u);
}

}  // namespace
}  // namespace halvane
