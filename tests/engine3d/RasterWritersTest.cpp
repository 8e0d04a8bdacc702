// What the span drawers write: texel fetches with perspective, repeat and
// clamping, the render modes and sprite variants of the textured writers, the
// shaded, dual-texture and pattern types.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "PixelFixture.h"
#include "RasterFixture.h"
#include "pixels/PixelOps.h"
#include "pixels/RenderMode.h"

namespace halvane {
namespace {

using test::makeLayer32;
using test::makeLayer8;
using test::rasterize;
using test::rasterizeSquare;
using test::ScreenCorner;
using test::targetOf;

// A 256 x 256 texture whose texel (row, column) is row << 8 | column.
std::unique_ptr<Layer32bpp> coordinateTexture() {
    auto t = std::make_unique<Layer32bpp>(256, 256);
    for (int i = 0; i < 256 * 256; ++i) {
        // The index is already row * 256 + column: row 3, column 5 is 773 = 0x0305.
        t->pixels32()[i] = static_cast<std::uint32_t>(i);
    }
    return t;
}

// The material only points at the map, so the caller's texture has to outlive it; the map may be
// null. Without a depth mode, later polygons simply draw over earlier ones.
Material textured(int id, Layer32bpp* map, int rendu = kModeNormal) {
    Material m;
    m.id = id;
    m.rendu = rendu;
    m.depthMode = kDepthNone;
    m.map32bpp = map;
    return m;
}

// The far corner at four times the near depth: every pixel within one texel
// of the per-pixel perspective value, on spans of every width up to 120
// pixels, 37 (16 + 16 + 5) among them.
TEST(RasterWriters, PerspectiveRunsStayWithinOneTexelOfExact) {
    // The fill marks undrawn pixels. It cannot be mistaken for a texel, as those go up to 0xFFFF.
    auto layer = makeLayer32(128, 128, 0xFFFFFFFF);
    auto texture = coordinateTexture();
    Material m = textured(kMaterialTexture32bpp, texture.get());
    const ScreenCorner c0{4, 4, 1.0f, 0.0f, 0.0f}, c1{4, 124, 1.0f, 0.0f, 60.0f / 256},
        c2{124, 4, 0.25f, 60.0f / 256, 0.0f};
    rasterize(RasterizerKind::Texture32bpp, targetOf(*layer), m, {c0, c1, c2});

    // u/z, v/z and 1/z are planes over the screen; solve them from the corners.
    auto plane = [&](float a0, float a1, float a2) {
        // Twice the signed area of the triangle, here -120 * 120 = -14400. It must not be zero, so
        // the corners may not lie on one line. For w the values 1, 1 and 0.25 give dx = 0.75 * 120
        // / -14400 = -0.00625 and dy = 0.
        const double det = (c0.x - c2.x) * (c1.y - c2.y) - (c1.x - c2.x) * (c0.y - c2.y);
        const double dx = ((a0 - a2) * (c1.y - c2.y) - (a1 - a2) * (c0.y - c2.y)) / det;
        const double dy = ((a1 - a2) * (c0.x - c2.x) - (a0 - a2) * (c1.x - c2.x)) / det;
        // Captured by value, because dx, dy and a2 are gone once plane returns.
        return [=](double x, double y) { return a2 + (x - c2.x) * dx + (y - c2.y) * dy; };
    };
    // The planes take u * w and v * w, since u and v themselves are not linear on the screen.
    const auto uz = plane(c0.u * c0.w, c1.u * c1.w, c2.u * c2.w);
    const auto vz = plane(c0.v * c0.w, c1.v * c1.w, c2.v * c2.w);
    const auto w = plane(c0.w, c1.w, c2.w);
    int checked = 0;
    int spans37 = 0;
    for (int y = 0; y < 128; ++y) {
        int width = 0;
        for (int x = 0; x < 128; ++x) {
            const std::uint32_t texel = layer->pixels32()[y * 128 + x];
            if (texel == 0xFFFFFFFF) {
                continue;
            }
            ++width;
            // Dividing the two planes gives back u at this pixel. At (64, 4), halfway along the
            // top edge, u/z is 7.5 / 256 and w is 0.625, which makes texel 12; interpolating u
            // directly would give 30.
            const double u = uz(x, y) / w(x, y) * 256.0;
            const double v = vz(x, y) / w(x, y) * 256.0;
            // The low byte of a texel is its column and the rest its row, so each axis is checked
            // on its own.
            ASSERT_LE(std::abs(static_cast<double>(texel & 0xFF) - std::floor(u)), 1.0)
                << x << "," << y;
            ASSERT_LE(std::abs(static_cast<double>(texel >> 8) - std::floor(v)), 1.0)
                << x << "," << y;
            ++checked;
        }
        // Counts the rows that are exactly 37 pixels wide. Row 4 has 120 pixels and each row below
        // it one fewer, so only row 87 qualifies, with x from 4 to 40.
        spans37 += width == 37;
    }
    EXPECT_EQ(spans37, 1);
    // The sum 120 + 119 + ... + 1 = 7260 shows that no pixel of the triangle is missing and none
    // is drawn beyond it.
    EXPECT_EQ(checked, 120 * 121 / 2);
}

TEST(RasterWriters, Texture32bppRepeatsTheTexturePastOne) {
    auto layer = makeLayer32(64, 64);
    auto texture = coordinateTexture();
    Material m = textured(kMaterialTexture32bpp, texture.get());
    // u runs from 0 to 2 over 32 pixels: 16 texels a pixel, twice round.
    rasterize(RasterizerKind::Texture32bpp, targetOf(*layer), m,
              {{0, 0, 1, 0, 0}, {0, 8, 1, 0, 0}, {32, 0, 1, 2, 0}});
    // Pixel 3 reads column 48; pixel 19 would read column 304, which wraps to 304 - 256 = 48
    // again. Since v is 0, the texel is just the column.
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(layer->pixels32()[x], static_cast<std::uint32_t>(x * 16)) << x;
        EXPECT_EQ(layer->pixels32()[x + 16], static_cast<std::uint32_t>(x * 16)) << x;
    }
}

TEST(RasterWriters, TextureAnysizeMapsOntoItsSizeAndClampsAtItsBorder) {
    auto layer = makeLayer32(64, 64);
    // 5 x 3 texels, each its own index; the buffer holds exactly those.
    auto texture = makeLayer32(5, 3);
    for (int i = 0; i < 15; ++i) {
        // Row r, column c holds 100 + 5 * r + c, so the value tells which texel was read, and the
        // offset keeps every texel apart from the empty layer's 0.
        texture->pixels32()[i] = 100 + i;
    }
    Material m = textured(kMaterialTextureAnysize32bpp, texture.get());
    // u from -1 to 2 over 60 pixels, v from 0 to 1 over 60 rows.
    rasterizeSquare(RasterizerKind::TextureAnysize32bpp, targetOf(*layer), m, 0, 0, 60);
    // These two triangles cover the whole square drawn above and replace its pixels. They share
    // the diagonal's corners with equal u and v, so the mapping runs on across it.
    rasterize(RasterizerKind::TextureAnysize32bpp, targetOf(*layer), m,
              {{0, 0, 1, -1, 0}, {0, 60, 1, -1, 1}, {60, 60, 1, 2, 1}});
    rasterize(RasterizerKind::TextureAnysize32bpp, targetOf(*layer), m,
              {{0, 0, 1, -1, 0}, {60, 60, 1, 2, 1}, {60, 0, 1, 2, 0}});
    // At x = 2, u is -1 + 3 * 2 / 60 = -0.9 and clamps to column 0. At x = 25, u * 5 is 1.25,
    // column 1. At x = 58, u is 1.9 and clamps to the last column.
    const std::uint32_t* row = layer->pixels32() + 30 * 64;  // v = 0.5: texture row 1
    EXPECT_EQ(row[2], 105u);                                 // u < 0: column 0
    EXPECT_EQ(row[25], 106u);                                // u = 0.25: column 1
    EXPECT_EQ(row[58], 109u);                                // u > 1: column 4
    // v is 59 / 60, times 3 is 2.95, so row 2; u is past 1, so column 4: 100 + 10 + 4.
    EXPECT_EQ(layer->pixels32()[59 * 64 + 59], 114u);
}

// Background 0x00808080 under a texture of one texel value, by render mode.
TEST(RasterWriters, TexturedModesAndTheSpriteBit) {
    constexpr std::uint32_t kBack = 0x00808080;
    constexpr std::uint32_t kTexel = 0x00F01008;
    // Mode 8 is checked against its own table entry, called with the texel first and the
    // background second.
    const PixelOp level8 = modeTable[8];
    struct Case {
        int id;
        int rendu;
        std::uint32_t texel;
        std::uint32_t expected;
    };
    // Mode 16 averages: clearing the low bits of red and green before the shift keeps them out of
    // the channel below, and 0x00F01008 over the background gives 0x00B84844. Mode 35 adds the
    // words whole, so 0x80 + 0x80 carries from each byte into the next and ends as 0x81010100.
    // Mode 34 takes the texel from the background, 0x80 - 0x10 = 0x70. Mode 0 leaves the
    // background as it was.
    const Case cases[] = {
        {kMaterialTexture32bpp, 32, kTexel, kTexel},
        {kMaterialTexture32bpp, 32, 0, 0},
        {kMaterialTexture32bpp, 32 + 256, 0, kBack},
        {kMaterialTexture32bpp, 32 + 256, kTexel, kTexel},
        {kMaterialTexture32bpp, 16, kTexel, ((kTexel & 0xFEFEFF) + (kBack & 0xFEFEFF)) >> 1},
        {kMaterialTexture32bpp, 16 + 256, 0, 0x00404040},  // no sprite test: halved
        {kMaterialTexture32bpp, 33, 0x00C8C8C8, 0x01FFFFFE},
        {kMaterialTexture32bpp, 33 + 256, 0, kBack},
        {kMaterialTexture32bpp, 35, 0x80808080, 0x81010100},
        {kMaterialTexture32bpp, 8, 0, level8(0, kBack)},
        {kMaterialTexture32bpp, 8 + 256, 0, kBack},
        {kMaterialTexture32bpp, 8 + 256, kTexel, level8(kTexel, kBack)},
        {kMaterialTexture32bpp, 0, kTexel, kBack},
        {kMaterialTextureAnysize32bpp, 32, 0, 0},
        {kMaterialTextureAnysize32bpp, 32 + 256, 0, kBack},
        {kMaterialTextureAnysize32bpp, 34 + 256, 0, kBack},
        {kMaterialTextureAnysize32bpp, 34, 0x00101010, 0x00707070},
    };
    for (const Case& c : cases) {
        // A new layer for each case, because the blending modes read what is already there.
        auto layer = makeLayer32(32, 32, kBack);
        // With one value everywhere, the result depends on the mode alone and not on which texel
        // is fetched.
        auto texture = makeLayer32(256, 256, c.texel);
        Material m = textured(c.id, texture.get(), c.rendu);
        const RasterizerKind kind = c.id == kMaterialTexture32bpp
                                        ? RasterizerKind::Texture32bpp
                                        : RasterizerKind::TextureAnysize32bpp;
        rasterizeSquare(kind, targetOf(*layer), m, 4, 4, 8);
        // Pixel (5, 5) lies inside the square from 4 to 12; pixel (2, 2) lies outside and must
        // keep the background.
        EXPECT_EQ(layer->pixels32()[5 * 32 + 5], c.expected)
            << "id " << c.id << " rendu " << c.rendu;
        EXPECT_EQ(layer->pixels32()[2 * 32 + 2], kBack);
    }
}

TEST(RasterWriters, Gouraud32bppBuildsThePixelFromItsThreeChannels) {
    struct Case {
        float red, green, blue;
        int rendu;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0x12, 0x34, 0x56, 32, 0x00123456},
        {0x12, 0x34, 0x56, 32 + 256, 0x00123456},
        // green and blue wrap modulo 256; red runs on into the alpha byte
        {0x1AB, 0x134, 0x156, 32, 0x01AB3456},
        {0x20, 0x20, 0x20, 35, 0x00A0A0A0},
    };
    for (const Case& c : cases) {
        auto layer = makeLayer32(32, 32, 0x00808080);
        Material m;
        m.id = kMaterialGouraud32bpp;
        m.rendu = c.rendu;
        m.depthMode = kDepthNone;
        const auto corner = [&](float x, float y) {
            // Red travels in u, green in v and blue in secondU. The added half keeps each value
            // away from an integer boundary: 0x12 goes in as 18.5, so a small error from
            // multiplying by w and dividing again still truncates to 18.
            return ScreenCorner{x, y, 0.5f, c.red + 0.5f, c.green + 0.5f, c.blue + 0.5f};
        };
        rasterize(RasterizerKind::Gouraud32bpp, targetOf(*layer), m,
                  {corner(2, 2), corner(2, 20), corner(20, 20)});
        EXPECT_EQ(layer->pixels32()[15 * 32 + 5], c.expected) << std::hex << c.expected;
    }
}

TEST(RasterWriters, Gouraud32bppInterpolatesAcrossTheSpan) {
    auto layer = makeLayer32(64, 64);
    Material m;
    m.id = kMaterialGouraud32bpp;
    m.depthMode = kDepthNone;
    // Red from 0 at x = 0 to 255 at x = 51, with perspective (w 1 to 0.5).
    rasterize(RasterizerKind::Gouraud32bpp, targetOf(*layer), m,
              {{0, 0, 1, 0}, {0, 40, 1, 0}, {51, 0, 0.5f, 255}});
    std::uint32_t previous = 0;
    for (int x = 0; x < 40; ++x) {
        const std::uint32_t red = layer->pixels32()[x] >> 16;
        // Only the order along the row matters here: red must never fall as x grows.
        EXPECT_GE(red, previous) << x;
        previous = red;
    }
    EXPECT_EQ(layer->pixels32()[0], 0u);
    EXPECT_NEAR(static_cast<double>(layer->pixels32()[50] >> 16), 250.0, 2.0);
}

TEST(RasterWriters, EightBitTargetsTakeTheTexelOrTheShade) {
    auto texture = makeLayer8(256, 256);
    for (int i = 0; i < 256 * 256; ++i) {
        // The texel is row xor column, so row 10, column 3 holds 9.
        texture->pixels8()[i] = static_cast<std::uint8_t>((i >> 8) ^ i);
    }
    Material m;
    m.id = kMaterialTexture8bpp;
    m.depthMode = kDepthNone;
    m.map8bpp = texture.get();
    m.rendu = kModeAdd;  // ignored on 8-bit targets
    auto layer = makeLayer8(32, 32, 7);
    // u = x / 256 + 3 / 256 (column x + 3), v = 10 / 256 (row 10).
    const float v = 10.5f / 256.0f;
    // u grows by 16 / 256 over 16 pixels, exactly one texel a pixel. The halves in 3.5 and 10.5
    // aim at texel middles, so rounding cannot slip into a neighbour.
    rasterize(RasterizerKind::Texture8bpp, targetOf(*layer), m,
              {{0, 0, 1, 3.5f / 256, v}, {0, 16, 1, 3.5f / 256, v}, {16, 0, 1, 19.5f / 256, v}});
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(layer->pixels8()[x], static_cast<std::uint8_t>(10 ^ (x + 3))) << x;
    }

    // The shade comes from secondV, equal at all corners: 0.5 of 256 is 128. The background 7
    // shows where nothing was drawn.
    auto shaded = makeLayer8(32, 32, 7);
    rasterize(
        RasterizerKind::Shade8bpp, targetOf(*shaded), m,
        {{0, 0, 0.5f, 0, 0, 0, 0.5f}, {0, 16, 0.5f, 0, 0, 0, 0.5f}, {16, 0, 0.5f, 0, 0, 0, 0.5f}});
    EXPECT_EQ(shaded->pixels8()[3 * 32 + 3], 128);
    // Outside the triangle, whose corners reach only to 16.
    EXPECT_EQ(shaded->pixels8()[20 * 32 + 20], 7);
}

TEST(RasterWriters, DualTextureLooksUpTheTexelAndTheLightmapTexel) {
    auto map = makeLayer8(256, 256);
    auto light = makeLayer8(256, 256);
    map->pixels8()[20 * 256 + 10] = 0x11;    // row v = 20, column u = 10
    light->pixels8()[40 * 256 + 30] = 0x22;  // row secondU = 40, column secondV = 30
    auto lut = makeLayer32(256, 256);
    // The lightmap texel selects the row of the table and the map texel the column: 0x22 * 256 +
    // 0x11 = 8721. Every other entry is zero, so a lookup with swapped indices or from a wrong
    // texel ends in 0 and fails.
    lut->pixels32()[0x22 * 256 + 0x11] = 0x00ABCDEF;
    Material m;
    m.id = kMaterialDualTexture8bpp;
    m.depthMode = kDepthNone;
    m.map8bpp = map.get();
    m.lightmap8bpp = light.get();
    m.lut = lut.get();
    auto layer = makeLayer32(32, 32);
    const auto corner = [](float x, float y) {
        // All corners carry the same coordinates, so every pixel fetches the same two texels. The
        // second pair is row first, the reverse of u and v.
        return ScreenCorner{x, y, 1, 10.5f / 256, 20.5f / 256, 40.5f / 256, 30.5f / 256};
    };
    rasterize(RasterizerKind::DualTexture8bpp, targetOf(*layer), m,
              {corner(2, 2), corner(2, 10), corner(10, 10)});
    EXPECT_EQ(layer->pixels32()[8 * 32 + 3], 0x00ABCDEFu);
}

TEST(RasterWriters, FlatPatternReadsThePatternAtTheTargetOffset) {
    auto pattern = makeLayer32(32, 32);
    for (int i = 0; i < 32 * 32; ++i) {
        // 32 is no multiple of 7, so stepping one row or one column changes the value and a
        // shifted read shows up.
        pattern->pixels32()[i] = 0x00101010u * (i % 7);
    }
    for (int rendu : {32, 33 + 256}) {
        auto layer = makeLayer32(32, 32, 0x00202020);
        Material m;
        m.id = kMaterialFlatPattern;
        m.rendu = rendu;
        m.depthMode = kDepthNone;
        m.map32bpp = pattern.get();
        rasterizeSquare(RasterizerKind::FlatPattern, targetOf(*layer), m, 3, 3, 20);
        // The first pixel of the square, one inside it and its last. Pixel (3, 3) must show
        // pattern entry 99, which is 0x00101010; counted from the square's own corner it would be
        // entry 0, which is black. None of the three entries is zero, so the sprite bit skips none
        // of them.
        for (int i : {3 * 32 + 3, 10 * 32 + 17, 22 * 32 + 22}) {
            const std::uint32_t p = pattern->pixels32()[i];
            EXPECT_EQ(layer->pixels32()[i], rendu == 32 ? p : pixelop::addSaturate7(p, 0x00202020u))
                << rendu << " at " << i;
        }
    }
}

// A texture or pattern of the wrong size, or none, draws nothing rather than
// reading past it.
TEST(RasterWriters, MaterialsWithoutTheirSourcesDrawNothing) {
    // Half the width that the 256 x 256 kind takes. The pixels are nonzero, so anything read and
    // drawn from them would show.
    auto small = makeLayer32(128, 256, 0x00FFFFFF);
    // Smaller than the 32 x 32 target it would have to cover.
    auto smallPattern = makeLayer32(16, 16, 0x00FFFFFF);
    struct Case {
        RasterizerKind kind;
        int id;
        Layer32bpp* map;
    };
    const Case cases[] = {
        {RasterizerKind::Texture32bpp, kMaterialTexture32bpp, small.get()},
        {RasterizerKind::Texture32bpp, kMaterialTexture32bpp, nullptr},
        {RasterizerKind::TextureAnysize32bpp, kMaterialTextureAnysize32bpp, nullptr},
        {RasterizerKind::FlatPattern, kMaterialFlatPattern, smallPattern.get()},
        {RasterizerKind::DualTexture8bpp, kMaterialDualTexture8bpp, nullptr},
        {RasterizerKind::Texture8bpp, kMaterialTexture8bpp, nullptr},
    };
    for (const Case& c : cases) {
        auto layer = makeLayer32(32, 32);
        // Only map32bpp is filled in here; the 8-bit maps, the lightmap and the table keep the
        // defaults of Material.
        Material m = textured(c.id, c.map);
        rasterizeSquare(c.kind, targetOf(*layer), m, 0, 0, 32);
        // The square covers the whole layer, so comparing every pixel with zero catches a write
        // anywhere.
        EXPECT_EQ(test::pixelsOf(*layer), std::vector<std::uint32_t>(32 * 32, 0)) << c.id;
    }
}

}  // namespace
}  // namespace halvane
