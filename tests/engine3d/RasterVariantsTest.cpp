// The SSE2 rasterizers against the plain reference: random polygons of every
// kind, render mode and depth mode over random pictures and depth entries
// give the same pixels and entries bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "PixelFixture.h"
#include "RasterFixture.h"
#include "engine3d/Rasterizers.h"

namespace halvane {
namespace {

// Draws the same random polygons with two rasterizer implementations and stops at the first
// combination whose pixels or depth entries differ. One seeded generator fills the shared source
// pictures and then shapes the polygons, so the order of its calls fixes every polygon. A second
// generator, reseeded for each combination, fills the starting picture and depth entries, which
// both sides get alike. Twelve polygons then go one over another into each target before the two
// are compared.
class Random {
public:
    // The seed must not be zero: shifting and xoring zero gives zero again, and every later draw
    // would be 0.
    explicit Random(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float uniform(float lo, float hi) {
        // 24 bits are kept because a float holds every integer below 2^24 exactly; 0x80000000
        // becomes 8388608 / 16777216 = 0.5, the middle of the range.
        return lo + (hi - lo) * static_cast<float>(next() >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state_;
};

// Random pixels with some zero texels, so the sprite variants skip some.
void scramble(Layer& layer, int bytesPerPixel, Random& random) {
    auto* p = static_cast<std::uint8_t*>(layer.pixels);
    const int n = layer.pixelCount() * bytesPerPixel;
    for (int i = 0; i < n; i += 4) {
        // The first draw decides, and a second is taken only for a group that is not cleared. A
        // group is one 32-bit pixel or four neighbouring 8-bit ones, which turn zero together.
        const std::uint32_t v = random.next() % 5 == 0 ? 0 : random.next();
        // The test on i + b keeps the last group inside the buffer when n is not a multiple of
        // four.
        for (int b = 0; b < 4 && i + b < n; ++b) {
            p[i + b] = static_cast<std::uint8_t>(v >> (8 * b));
        }
    }
}

struct Sources {
    std::unique_ptr<Layer32bpp> map32 = test::makeLayer32(256, 256);
    std::unique_ptr<Layer32bpp> odd32 = test::makeLayer32(37, 19);
    std::unique_ptr<Layer32bpp> pattern = test::makeLayer32(96, 64);
    std::unique_ptr<Layer8bpp> map8 = test::makeLayer8(256, 256);
    std::unique_ptr<Layer8bpp> light8 = test::makeLayer8(256, 256);
    // One entry for each pair of a lightmap byte and a texel byte, so the largest index, 255 * 256
    // + 255, is the last entry.
    std::unique_ptr<Layer32bpp> lut = test::makeLayer32(256, 256);

    explicit Sources(Random& random) {
        for (Layer* l : {static_cast<Layer*>(map32.get()), static_cast<Layer*>(odd32.get()),
                         static_cast<Layer*>(pattern.get()), static_cast<Layer*>(lut.get())}) {
            scramble(*l, 4, random);
        }
        scramble(*map8, 1, random);
        scramble(*light8, 1, random);
    }
};

// A convex polygon of 3 to 7 corners around a random centre, counter-
// clockwise on the screen, now and then partly outside the layer (where the
// rasterizers cut it), with random values and depth.
std::unique_ptr<test::ScreenPolygon> randomPolygon(Material& m, const RasterTarget& t, Random& r) {
    const int n = 3 + static_cast<int>(r.next() % 5);
    const float cx = r.uniform(-10.0f, 106.0f), cy = r.uniform(-10.0f, 74.0f);
    const float radius = r.uniform(0.5f, 50.0f);
    // Corners on one circle, taken in order of angle, always form a convex polygon. The jitter
    // stays below 0.8 of a step, so neighbours keep at least 0.2 of a step between them and never
    // swap.
    std::vector<test::ScreenCorner> c(n);
    for (int i = 0; i < n; ++i) {
        // Angles turning from +x towards -y run counter-clockwise on the
        // screen, whose rows grow downwards.
        const float a = -6.2831853f * (static_cast<float>(i) + r.uniform(0.0f, 0.8f)) / n;
        // A braced list is evaluated from left to right, so the draws land in the same fields on
        // every run. The second pair reaches past 255 and below 0, which exercises wrapping.
        c[i] = {cx + radius * std::cos(a), cy + radius * std::sin(a), r.uniform(0.02f, 1.0f),
                r.uniform(-3.0f, 3.0f),    r.uniform(-3.0f, 3.0f),    r.uniform(-2.0f, 300.0f),
                r.uniform(-2.0f, 300.0f)};
    }
    // The polygon keeps pointers to the vertices inside its own object, so it lives on the heap,
    // where handing it on does not move it.
    return std::make_unique<test::ScreenPolygon>(m, t, std::span<const test::ScreenCorner>(c),
                                                 r.next());
}

TEST(RasterVariants, Sse2DrawsWhatTheReferenceDraws) {
    struct Kind {
        RasterizerKind kind;
        int id;
        bool eightBit;
    };
    const Kind kinds[] = {
        {RasterizerKind::Texture32bpp, kMaterialTexture32bpp, false},
        {RasterizerKind::TextureAnysize32bpp, kMaterialTextureAnysize32bpp, false},
        {RasterizerKind::FlatColor, kMaterialFlatColor, false},
        {RasterizerKind::FlatPattern, kMaterialFlatPattern, false},
        {RasterizerKind::Gouraud32bpp, kMaterialGouraud32bpp, false},
        {RasterizerKind::DualTexture8bpp, kMaterialDualTexture8bpp, false},
        {RasterizerKind::Texture8bpp, kMaterialTexture8bpp, true},
        {RasterizerKind::Shade8bpp, kMaterialGouraud8bpp, true},
    };
    // Adding 256 sets the sprite bit.
    const int modes[] = {32, 32 + 256, 16, 16 + 256, 33, 34 + 256, 35, 8, 8 + 256, 0};
    Random random(12345);
    Sources sources(random);
    int drawn = 0;
    for (const Kind& k : kinds) {
        for (int rendu : modes) {
            for (int depthMode = 0; depthMode < 4; ++depthMode) {
                std::unique_ptr<Layer> a, b;
                if (k.eightBit) {
                    a = test::makeLayer8(96, 64);
                    b = test::makeLayer8(96, 64);
                } else {
                    a = test::makeLayer32(96, 64);
                    b = test::makeLayer32(96, 64);
                }
                const int bytes = k.eightBit ? 1 : 4;
                // A generator of its own keeps the polygon stream independent of the target size.
                // The seeds run 1, 13, 25 and so on, never zero.
                Random fill(static_cast<std::uint32_t>(drawn + 1));
                scramble(*a, bytes, fill);
                std::memcpy(b->pixels, a->pixels,
                            static_cast<std::size_t>(a->pixelCount()) * bytes);
                Zbuffer za(96, 64), zb(96, 64);
                // targetOf copies the stamp, so it has to be set before the targets are made.
                za.frameStamp = zb.frameStamp = 0x03000000;
                for (int i = 0; i < 96 * 64; ++i) {
                    // The value is computed once and stored in both buffers. Shifting by 0, 1 or 2
                    // leaves the stamp alone and favours far depths: 0x00800000 shifted by 2 gives
                    // the entry 0x03200000.
                    za.buffer.pixels32()[i] = zb.buffer.pixels32()[i] =
                        0x03000000u | (fill.next() & 0x00FFFFFF) >> (fill.next() % 3);
                }
                Material m;
                m.id = k.id;
                m.rendu = rendu;
                m.depthMode = depthMode;
                // The pattern has the size of the target and odd32 has sides that are no powers of
                // two; the other kinds get the 256 x 256 map.
                m.map32bpp = k.kind == RasterizerKind::FlatPattern           ? sources.pattern.get()
                             : k.kind == RasterizerKind::TextureAnysize32bpp ? sources.odd32.get()
                                                                             : sources.map32.get();
                m.map8bpp = sources.map8.get();
                m.lightmap8bpp = sources.light8.get();
                m.lut = sources.lut.get();
                const RasterTarget ta = test::targetOf(*a, &za);
                const RasterTarget tb = test::targetOf(*b, &zb);
                for (int p = 0; p < 12; ++p) {
                    // Built from ta but good for tb too, since only the target's centre enters the
                    // corner positions and both layers have the same size.
                    const auto polygon = randomPolygon(m, ta, random);
                    scalar::rasterizerFor(k.kind)(ta, polygon->polygon());
                    sse2::rasterizerFor(k.kind)(tb, polygon->polygon());
                    ++drawn;
                }
                ASSERT_EQ(std::memcmp(a->pixels, b->pixels,
                                      static_cast<std::size_t>(a->pixelCount()) * bytes),
                          0)
                    << "kind " << static_cast<int>(k.kind) << " rendu " << rendu << " depth "
                    << depthMode;
                ASSERT_EQ(test::pixelsOf(za.buffer), test::pixelsOf(zb.buffer))
                    << "kind " << static_cast<int>(k.kind) << " rendu " << rendu << " depth "
                    << depthMode;
            }
        }
    }
    // Guards against a loop that silently runs short: 3840 polygons in all.
    EXPECT_EQ(drawn, 8 * 10 * 4 * 12);
}

}  // namespace
}  // namespace halvane
