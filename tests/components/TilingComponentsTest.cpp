#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ComponentFixture.h"
#include "pixels/NoiseSource.h"

namespace halvane {
namespace {

class TilingComponentsTest : public test::ComponentFixture {
protected:
    // Source pixel (x, y) holds y * 256 + x + 1, so every pixel is drawn.
    Layer32bpp& numbered(const char* name, int w, int h) {
        Layer32bpp& layer = addLayer32(name, w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                layer.pixels32()[y * w + x] = static_cast<std::uint32_t>(y * 256 + x + 1);
            }
        }
        return layer;
    }
    // The source pixel that target pixel (x, y) shows for offset (ox, oy).
    static std::uint32_t tiled(int x, int y, int ox, int oy, int sw, int sh) {
        return static_cast<std::uint32_t>(((y + oy) % sh) * 256 + (x + ox) % sw + 1);
    }
};

TEST_F(TilingComponentsTest, WrapAroundReducesTheOffsetAndCoversEveryColumn) {
    numbered("source", 256, 3);
    Layer32bpp& target = addLayer32("target", 600, 7, 0);
    auto wrap =
        create("copyLayerWrapAround32bpp target source constInt -10 constInt 4 constInt 32");
    wrap->run(0.0f);
    // ox = -10 mod 256 = 246: the first tile starts at x = -246; oy = 4 mod 3 = 1.
    EXPECT_EQ(target.pixels32()[0], tiled(0, 0, 246, 1, 256, 3));
    EXPECT_EQ(target.pixels32()[0], static_cast<std::uint32_t>(256 + 246 + 1));
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 600; ++x) {
            ASSERT_EQ(target.pixels32()[y * 600 + x], tiled(x, y, 246, 1, 256, 3)) << x << "," << y;
        }
    }
}

TEST_F(TilingComponentsTest, BitmapWrapAroundLeavesIndexZeroTransparent) {
    Layer8bpp& source = addLayer8("indices", 2, 2);
    const std::uint8_t idx[4] = {0, 1, 2, 3};
    std::copy(idx, idx + 4, source.pixels8());
    Palette& palette = addPalette("pal");
    for (int i = 0; i < 4; ++i)
        palette.entries[i] = 0x00AA0000u + static_cast<std::uint32_t>(i);
    Layer32bpp& target = addLayer32("target", 5, 3, 0x00000077);
    create("copyBitmapLayerWrapAround32bpp target indices pal constInt 1 constInt 0")->run(0.0f);
    // Offset 1: columns show source columns 1, 0, 1, 0, 1. The tile row at
    // y = 2 starts on yMax and is not drawn.
    constexpr std::uint32_t kBack = 0x00000077;
    EXPECT_THAT(test::row(target, 0),
                ::testing::ElementsAre(0x00AA0001u, kBack, 0x00AA0001u, kBack, 0x00AA0001u));
    EXPECT_THAT(test::row(target, 1), ::testing::ElementsAre(0x00AA0003u, 0x00AA0002u, 0x00AA0003u,
                                                             0x00AA0002u, 0x00AA0003u));
    EXPECT_THAT(test::row(target, 2), ::testing::Each(kBack));
}

TEST_F(TilingComponentsTest, RandomOffsetIsHeldForItsPeriod) {
    numbered("source", 8, 8);
    Layer32bpp& target = addLayer32("target", 16, 16, 0);
    resetNoiseSeeds();  // x takes seed 3, y seed 4
    auto jitter = create("copyLayerRandomOffset32bpp target source 64 64 1 constInt 32");
    std::uint32_t seedX = 3, seedY = 4;
    auto expectOffset = [&](float t, bool resampled) {
        if (resampled) {
            seedX = nextRandom(seedX);
            seedY = nextRandom(seedY);
        }
        jitter->run(t);
        const int ox = static_cast<int>((64u * seedX) >> 16);
        const int oy = static_cast<int>((64u * seedY) >> 16);
        EXPECT_EQ(target.pixels32()[0], tiled(0, 0, ox, oy, 8, 8)) << "t " << t;
        EXPECT_EQ(target.pixels32()[17], tiled(1, 1, ox, oy, 8, 8)) << "t " << t;
    };
    expectOffset(0.0f, true);   // lastTime starts at -1: the first run samples
    expectOffset(0.5f, false);  // held
    expectOffset(0.99f, false);
    expectOffset(1.0f, true);
    expectOffset(1.5f, false);

    // Hold 0 samples on every run, even at the same time.
    Layer32bpp& every = addLayer32("every", 16, 16, 0);
    resetNoiseSeeds();
    auto restless = create("copyLayerRandomOffset32bpp every source 64 64 0 constInt 32");
    std::uint32_t sx = 3, sy = 4;
    for (int frame = 0; frame < 3; ++frame) {
        sx = nextRandom(sx);
        sy = nextRandom(sy);
        restless->run(0.0f);
        ASSERT_EQ(every.pixels32()[0], tiled(0, 0, static_cast<int>((64u * sx) >> 16),
                                             static_cast<int>((64u * sy) >> 16), 8, 8));
    }
}

TEST_F(TilingComponentsTest, HugeOffsetsOnTinySourcesStayQuick) {
    addLayer32("dot", 1, 1, 0x00FFFFFF);
    Layer32bpp& target = addLayer32("target", 64, 48, 0);
    // Offsets up to 65535 tiles away: tiles left of the target are skipped.
    auto jitter =
        create("copyLayerRandomOffset32bpp target dot 2147483647 2147483647 0 constInt 32");
    for (int frame = 0; frame < 20; ++frame) {
        jitter->run(static_cast<float>(frame));
    }
    // Tiles at x = xMax or y = yMax are not drawn (the sprite clip rule).
    EXPECT_EQ(target.pixels32()[0], 0x00FFFFFFu);
    EXPECT_EQ(target.pixels32()[64 * 48 - 1], 0u);
}

}  // namespace
}  // namespace halvane
