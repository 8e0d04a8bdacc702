/*
 * Checks the grid warpers, which draw a picture in 8 x 8 blocks, and the effects built on them. A
 * grid holds 16.16 fixed-point u, v and light values at the block corners; renderers interpolate
 * between these and write texels found at v * 256 + u, or light bytes, and shadeCombine joins the
 * two through a table. SSE2 forms are compared with scalar ones on pseudo-random data, while other
 * tests use hand-worked values or identity maps whose texels equal their index. Fixture tests
 * register named layers before creating an effect, because its script line refers to them by name.
 */
#include "effects2d/warpers/WarperComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "TunnelWarperFixture.h"
#include "base/Error.h"
#include "effects2d/warpers/GridWarper.h"
#include "effects2d/warpers/WarperGrids.h"
#include "effects2d/warpers/ZoomFeedback.h"

namespace halvane {
namespace {

using test::TunnelWarperFixture;

// A grid whose nodes the test sets by hand.
class FixedGrid : public GridWarper {
public:
    using GridWarper::GridWarper;
    // Empty, so a call cannot overwrite the nodes a test has set.
    void fillGrid(float) override {}
};

// Sizes round down to whole blocks: 1085 / 8 gives 135 with 5 rows left over, and a width of 7
// gives no block. Nodes are block corners, so there is one more of them than blocks in each
// direction and index blocksX is still valid.
TEST(GridWarper, SizedFromTheTarget) {
    FixedGrid big(1920, 1085);
    EXPECT_EQ(big.blocksX, 240);
    EXPECT_EQ(big.blocksY, 135);
    big.node(240, 135).u = 1;  // the last node exists
    FixedGrid tiny(7, 9);
    EXPECT_EQ(tiny.blocksX, 0);
    EXPECT_EQ(tiny.blocksY, 1);
}

TEST(GridWarper, BlocksInterpolateBilinearly) {
    // One block: u grows along the top edge, v down the left edge, and the
    // bottom-right corner adds r * c through the /64 term (also for light).
    FixedGrid grid(8, 8);
    grid.node(1, 0).u = 8 << 16;
    // The mixed term of u is 0 - 8 - 0 + 72 = 64, which spread over the block's 64 pixels adds
    // exactly r * c. At r = 2, c = 3 that makes u = 3 + 6 = 9. Fields not set here have to start
    // at zero for this to hold.
    grid.node(1, 1).u = (8 + 64) << 16;
    grid.node(0, 1).v = 8 << 16;
    grid.node(1, 1).v = 8 << 16;
    grid.node(1, 1).light = 64 << 16;
    grid.node(0, 0).light = 10 << 16;
    grid.node(1, 0).light = 10 << 16;
    grid.node(0, 1).light = 10 << 16;
    grid.node(1, 1).light = (10 + 64) << 16;
    std::vector<std::uint8_t> map(65536);
    for (int i = 0; i < 65536; ++i) {
        // One byte carries both coordinates, so a single comparison checks u and v together. v
        // stays below 8 in this block, so v * 16 does not overflow the byte.
        map[i] = static_cast<std::uint8_t>((i >> 8) * 16 + (i & 15));  // v in the high nibble
    }
    std::uint8_t texels[64], light[64];
    grid.renderGrid8(texels, map.data());
    grid.renderGridLight(light);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // u reaches 7 + 49 = 56, more than the four bits the map keeps, hence the mask: 56 &
            // 15 = 8.
            const int u = (c + r * c) & 15;
            EXPECT_EQ(texels[r * 8 + c], r * 16 + u) << r << " " << c;
            EXPECT_EQ(light[r * 8 + c], 10 + r * c) << r << " " << c;
        }
    }
}

TEST(GridWarper, BlockRenderersMatchTheReferenceOnRandomNodes) {
    // Any node values, wrapping differences included; 43 x 29 leaves a
    // remainder on both sides that neither form may touch, and 300 x 17 has
    // 37 blocks a band, more than the fast form walks at once.
    for (const auto& [w, h] : {std::pair{43, 29}, std::pair{300, 17}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        FixedGrid grid(w, h);
        std::uint32_t seed = 12345;
        auto next = [&] {
            // Unsigned arithmetic wraps by definition, so the sequence is the same on each run and
            // a mismatch can be reproduced.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<std::int32_t>(seed);
        };
        // The bounds are inclusive because the last blocks also read the nodes on their bottom and
        // right edges.
        for (int by = 0; by <= grid.blocksY; ++by) {
            for (int bx = 0; bx <= grid.blocksX; ++bx) {
                // Braces evaluate the three calls from left to right, which keeps the sequence
                // fixed.
                grid.node(bx, by) = GridNode{next(), next(), next()};
            }
        }
        std::vector<std::uint32_t> map(65536);
        std::vector<std::uint8_t> map8(65536);
        for (int i = 0; i < 65536; ++i) {
            map[i] = static_cast<std::uint32_t>(next());
            // The top byte is used because the low bits of such a generator repeat quickly; bit 0
            // merely alternates.
            map8[i] = static_cast<std::uint8_t>(map[i] >> 24);
        }
        const int n = w * h;
        // Starting both buffers at 7 lets pixels that neither form writes compare equal and gives
        // the remainder checks below a known value.
        std::vector<std::uint32_t> fast(n, 7), reference(n, 7);
        sse2::renderGrid32(grid, fast.data(), map.data());
        scalar::renderGrid32(grid, reference.data(), map.data());
        EXPECT_EQ(fast, reference);
        std::vector<std::uint8_t> fast8(n, 7), reference8(n, 7);
        sse2::renderGrid8(grid, fast8.data(), map8.data());
        scalar::renderGrid8(grid, reference8.data(), map8.data());
        EXPECT_EQ(fast8, reference8);
        // Refilled so that the remainder check on these bytes concerns the light pass and not the
        // texel pass before it.
        std::fill(fast8.begin(), fast8.end(), 7);
        std::fill(reference8.begin(), reference8.end(), 7);
        sse2::renderGridLight(grid, fast8.data());
        scalar::renderGridLight(grid, reference8.data());
        EXPECT_EQ(fast8, reference8);
        // Equality alone would also hold if both forms wrote past the last whole block, so the
        // filler is checked directly. At 43 x 29 the blocks end at x = 40 and y = 24, which leaves
        // x = 42 and the final pixel outside.
        EXPECT_EQ(fast8[w - 1], 7);  // right remainder
        EXPECT_EQ(fast[n - 1], 7u);  // bottom remainder
    }
}

TEST(GridWarper, ShadeCombineAndHalveInPlace) {
    const std::uint8_t texels[3] = {1, 2, 255};
    const std::uint8_t light[3] = {0, 7, 255};
    std::vector<std::uint32_t> lut(65536);
    for (int i = 0; i < 65536; ++i) {
        // Each entry holds its own index, so an output pixel shows which entry was read; the 0xAB
        // on top shows that the full 32 bits were copied.
        lut[i] = 0xAB000000u | static_cast<std::uint32_t>(i);
    }
    std::uint32_t out[3];
    shadeCombine(out, texels, light, lut.data(), 3);
    EXPECT_EQ(out[0], 0xAB000001u);
    // The index is light * 256 + texel: light 7 and texel 2 select entry 0x0702.
    EXPECT_EQ(out[1], 0xAB000702u);
    EXPECT_EQ(out[2], 0xAB00FFFFu);
    // Counts that leave every remainder after the four-pixel steps.
    std::uint8_t manyTexels[11];
    std::uint8_t manyLights[11];
    for (int i = 0; i < 11; ++i) {
        // From i = 7 on the value exceeds 255 and wraps: 37 * 7 + 3 = 262 becomes 6. Both arrays
        // contain bytes of 128 or more, which would give a wrong index if they were sign-extended
        // when widened.
        manyTexels[i] = static_cast<std::uint8_t>(37 * i + 3);
        manyLights[i] = static_cast<std::uint8_t>(251 - 19 * i);
    }
    using Combine = void (*)(std::uint32_t*, const std::uint8_t*, const std::uint8_t*,
                             const std::uint32_t*, int);
    const std::pair<const char*, Combine> forms[] = {{"scalar", &scalar::shadeCombine},
                                                     {"sse2", &sse2::shadeCombine}};
    for (const auto& [name, combine] : forms) {
        for (int count : {4, 5, 7, 8, 11}) {
            // The spare last element, filled with 9, reveals a write beyond count.
            std::vector<std::uint32_t> many(static_cast<std::size_t>(count) + 1, 9);
            combine(many.data(), manyTexels, manyLights, lut.data(), count);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(many[static_cast<std::size_t>(i)],
                          0xAB000000u | (std::uint32_t{manyLights[i]} << 8) | manyTexels[i])
                    << name << " " << count << " " << i;
            }
            EXPECT_EQ(many[static_cast<std::size_t>(count)], 9u) << name << " " << count;
        }
    }

    // 4 x 2: two blocks; low bits and the alpha byte are dropped.
    std::uint32_t p[8] = {0x00040404u, 0x00080808u, 0xFF0C0C0Cu, 0x00101010u,
                          0x00000007u, 0x00FCFCFCu, 0x00000000u, 0x00000000u};
    halveLayer(p, p, 4, 2);
    // Clearing the low two bits per channel keeps the shift from pushing fractions into the
    // channel below, and a sum above 255 carries upwards only until the shift brings it back. The
    // blue bytes 04 + 08 + 04 + FC make 0x10C, a quarter of which is 0x43; the whole pixel is
    // 0x00424243.
    EXPECT_EQ(p[0], (0x00040404u + 0x00080808u + 0x00000004u + 0x00FCFCFCu) >> 2);
    EXPECT_EQ(p[1], (0x000C0C0Cu + 0x00101010u) >> 2);
    EXPECT_EQ(p[4], 0x00000007u);  // outside the quarter: untouched

    // Random pictures, odd sizes included, in place and into another buffer.
    for (const auto& [w, h] : {std::pair{4, 2}, std::pair{19, 7}, std::pair{64, 6}}) {
        std::vector<std::uint32_t> picture(static_cast<std::size_t>(w * h));
        std::uint32_t seed = static_cast<std::uint32_t>(w);
        for (auto& px : picture) {
            seed = seed * 1664525u + 1013904223u;
            px = seed;
        }
        std::vector<std::uint32_t> fast = picture, reference = picture;
        // In place, source and destination overlap, so a form that reads several pixels ahead must
        // not find ones it has already overwritten.
        sse2::halveLayer(fast.data(), fast.data(), w, h);
        scalar::halveLayer(reference.data(), reference.data(), w, h);
        EXPECT_EQ(fast, reference) << w << " x " << h << " in place";
        // The filler makes the comparison cover pixels outside the quarter as well.
        std::vector<std::uint32_t> apart(picture.size(), 7), apartReference(picture.size(), 7);
        sse2::halveLayer(apart.data(), picture.data(), w, h);
        scalar::halveLayer(apartReference.data(), picture.data(), w, h);
        EXPECT_EQ(apart, apartReference) << w << " x " << h;
    }
}

class Warpers : public TunnelWarperFixture {};

TEST_F(Warpers, RotozoomAtAngleZeroIsOneTexelPerPixel) {
    addIdentityMap("map");
    Layer32bpp& target = addLayer32("target", 48, 32);
    // Position (21, 13): the nearest node at or before it is (2, 1), pixel (16, 8).
    auto roto = create<RotozoomKeytrack32bpp>(
        "rotozoomKeytrack32bpp target map constVector2 21 13 "
        "constFloat 0 constFloat 2048");
    roto->run(0.0f);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Left of and above the anchor the coordinates go negative and wrap: pixel (0, 0)
            // reads u = 240, v = 248.
            const std::uint32_t u = (x - 16) & 255, v = (y - 8) & 255;
            ASSERT_EQ(target.pixels32()[y * 48 + x], v * 256 + u) << x << " " << y;
        }
    }
    // Zoom 256 magnifies eight times: one texel per block.
    auto near = create<RotozoomKeytrack32bpp>(
        "rotozoomKeytrack32bpp target map constVector2 0 0 "
        "constFloat 0 constFloat 256");
    near->run(0.0f);
    EXPECT_EQ(target.pixels32()[0], 0u);
    EXPECT_EQ(target.pixels32()[7 * 48 + 7], 0u);
    // At an eighth of a texel per pixel, 17 / 8 gives u = 2 and 9 / 8 gives v = 1.
    EXPECT_EQ(target.pixels32()[9 * 48 + 17], 0x0102u);
}

TEST_F(Warpers, RotozoomQuarterTurnSwapsTheAxes) {
    addIdentityMap("map");
    Layer32bpp& target = addLayer32("target", 32, 24);
    auto roto = create<RotozoomKeytrack32bpp>(
        "rotozoomKeytrack32bpp target map constVector2 16 8 "
        "constFloat 1.5707964 constFloat 2048");
    roto->run(0.0f);
    // Moving right walks down the texture, moving down walks left.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Pixel (17, 8) reads u = 0, v = 1, and pixel (16, 9) reads u = 255, v = 0. The cosine
            // of the rounded angle is not exactly zero, yet the comparison is exact, so that
            // residue must not tip a pixel into a neighbouring texel.
            const std::uint32_t u = (8 - y) & 255, v = (x - 16) & 255;
            ASSERT_EQ(target.pixels32()[y * 32 + x], v * 256 + u) << x << " " << y;
        }
    }
}

TEST(WarperGrids, LightOfTheFirstNodeAtTimeZero) {
    // All sines 0 and cosines 1 there: 32 * 2 + 128 and 31 * 2 + 128.
    WaveGrid wave(32, 24);
    wave.fillGrid(0.0f);
    EXPECT_EQ(wave.node(0, 0).light, 192 << 16);
    SwirlGrid swirl(32, 24);
    swirl.fillGrid(0.0f);
    EXPECT_EQ(swirl.node(0, 0).light, 190 << 16);
}

TEST_F(Warpers, RightAndBottomRemainderIsLeftAlone) {
    addIdentityMap("map");
    addIdentityMap("lut");
    addIndexed8("map8", 256, 256, [](int i) { return static_cast<std::uint8_t>(i); });
    // Larger than 65535, the highest value in an identity map, so a drawn pixel cannot be mistaken
    // for filler.
    constexpr std::uint32_t kUntouched = 0x5A5A5A5Au;
    const char* lines[] = {
        "rotozoomKeytrack32bpp target map constVector2 3 3 constFloat 0.3 constFloat 900",
        "tamselWarper32bpp target map",
        "tamselWarperLight32bpp target map8 lut",
        "tamselFloor32bpp target map8 lut",
        "quenbyWarper32bpp target map8 lut",
    };
    // Matched to lines by index, so both arrays must keep the same order and length.
    const ComponentFactory makers[] = {
        &createComponent<RotozoomKeytrack32bpp>,  &createComponent<TamselWarper32bpp>,
        &createComponent<TamselWarperLight32bpp>, &createComponent<TamselFloor32bpp>,
        &createComponent<QuenbyWarper32bpp>,
    };
    for (int k = 0; k < 5; ++k) {
        Layer32bpp& target = addLayer32("target", 21, 19, kUntouched);
        auto effect = create(makers[k], lines[k]);
        effect->run(2.5f);
        int drawn = 0;
        for (int y = 0; y < 19; ++y) {
            for (int x = 0; x < 21; ++x) {
                const bool inside = x < 16 && y < 16;
                const std::uint32_t p = target.pixels32()[y * 21 + x];
                if (!inside) {
                    ASSERT_EQ(p, kUntouched) << lines[k] << " at " << x << " " << y;
                }
                drawn += inside && p != kUntouched;
            }
        }
        // The whole blocks cover 16 x 16 = 256 pixels. Without this check an effect that drew
        // nothing would pass.
        EXPECT_GT(drawn, 200) << lines[k];
        // The next effect gets a fresh target under the same name. Clearing drops the maps too, so
        // they are registered again.
        Repository::instance().clear();
        addIdentityMap("map");
        addIdentityMap("lut");
        addIndexed8("map8", 256, 256, [](int i) { return static_cast<std::uint8_t>(i); });
    }
}

TEST_F(Warpers, LitEffectsCombineGridTexelsWithGridLight) {
    // Texel = v byte, lut = its index: each pixel shows light * 256 + texel
    // where both come from the same grid.
    addIndexed8("map8", 256, 256, [](int i) { return static_cast<std::uint8_t>(i >> 8); });
    addIdentityMap("lut");
    Layer32bpp& target = addLayer32("target", 32, 24);
    auto floor = create<TamselFloor32bpp>("tamselFloor32bpp target map8 lut");
    floor->run(3.0f);
    // The floor's grid at the same time.
    PlaneGrid plane(32, 24);
    // Size and time must equal those of the effect's run, since the nodes depend on both.
    plane.fillGrid(3.0f);
    const GridNode& n = plane.node(1, 1);
    // Pixel (8, 8) is the first of block (1, 1), where interpolation has not yet moved away from
    // the corner, so the node's own values can be compared directly.
    const std::uint32_t expected = static_cast<std::uint32_t>(((n.light >> 16) & 255) << 8) |
                                   ((static_cast<std::uint32_t>(n.v) >> 16) & 255);
    EXPECT_EQ(target.pixels32()[8 * 32 + 8], expected);
}

TEST(WarperGrids, PlaneAtTimeZero) {
    // Node (0, 0) of a 32 x 24 plane: X = 16, Y = 12, Dz = 128, light 140.
    PlaneGrid plane(32, 24);
    plane.fillGrid(0.0f);
    EXPECT_EQ(plane.node(0, 0).light, 140 << 16);
    // About 148.78 in 16.16 form. The expectation is computed in float and truncated, because the
    // exact comparison would fail on a differently rounded last bit.
    EXPECT_EQ(plane.node(0, 0).u,
              static_cast<std::int32_t>((400.0f * 16.0f / 308.0f + 128.0f) * 65536.0f));
}

TEST_F(Warpers, WorkLayersComeFromTheManagerAndGoBack) {
    addIndexed8("map8", 256, 256, [](int i) { return static_cast<std::uint8_t>(i); });
    addIdentityMap("lut");
    addLayer32("target", 64, 48, 0x00102030u);
    std::unique_ptr<Component> effects[] = {
        create<QuenbyWarper32bpp>("quenbyWarper32bpp target map8 lut"),
        create<Zoom32bpp>("zoom32bpp target constFloat 1.5 constInt 32"),
        create<ZoomBlur32bpp>("zoomBlur32bpp target constVector2 0 0 constFloat 1.5"),
    };
    // Layers until now came from the fixture's manager (its heap for the
    // target). Screen slots of one target-size 8-bit layer: the 8-bit work
    // layers take one each, the 32-bit copies four.
    const std::size_t logBefore = logText().size();
    {
        // Nothing hands the manager to the effects, so its construction alone makes run() draw
        // from it, and the braces end it before the next one is built.
        test::TestLayerManager manager(4, 6, 64 * 48);
        for (auto& effect : effects) {
            // Repeated frames show that work layers are returned after each run and not piled up.
            for (int frame = 0; frame < 3; ++frame) {
                effect->run(0.5f * frame);
            }
            for (int i = 0; i < manager.manager().screenSlotCount(); ++i) {
                EXPECT_EQ(manager.manager().screenSlot(i), 0) << effect->name() << " slot " << i;
            }
        }
    }
    {
        // A manager without a free screen slot: the request reaches it and fails.
        test::TestLayerManager full(4, 1, 64 * 48);
        // The same effect has just run under the other manager, so this also shows that it
        // requests its layers again on each run.
        EXPECT_THROW(effects[0]->run(0.0f), error);
    }
    // Covers the failing run too: a refused request has to surface as an exception, not as a
    // fallback to the heap.
    EXPECT_EQ(logText().find("raw allocation", logBefore), std::string::npos);
}

TEST_F(Warpers, SmallTexturesAreRejected) {
    addLayer32("target", 16, 16);
    addLayer32("small", 128, 128);
    addLayer8("small8", 256, 255);
    addLayer8("map8", 256, 256);
    // The limit counts pixels: 256 x 255 is 65280, one row short of 65536. Where both textures are
    // small, the message names the map, so it is checked before the table; the floor case passes a
    // large enough map to reach the table check.
    const struct {
        const char* line;
        const char* component;
        const char* message;
        ComponentFactory create;
    } cases[] = {
        {"rotozoomKeytrack32bpp target small constVector2 0 0 constFloat 0 constFloat 1",
         "RotozoomKeytrack32bpp", "map32bpp small (128x128) must hold at least 65536 pixels",
         &createComponent<RotozoomKeytrack32bpp>},
        {"tamselWarper32bpp target small", "TamselWarper32bpp", "map32bpp small",
         &createComponent<TamselWarper32bpp>},
        {"tamselWarperLight32bpp target small8 small", "TamselWarperLight32bpp",
         "map8bpp small8 (256x255)", &createComponent<TamselWarperLight32bpp>},
        {"tamselFloor32bpp target map8 small", "TamselFloor32bpp", "lut32bpp small",
         &createComponent<TamselFloor32bpp>},
        {"quenbyWarper32bpp target small8 small", "QuenbyWarper32bpp", "map8bpp small8",
         &createComponent<QuenbyWarper32bpp>},
    };
    for (const auto& c : cases) {
        try {
            create(c.create, c.line);
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const error& e) {
            // The exception carries just the general text; the detail goes to the log, which is
            // searched below.
            EXPECT_EQ(e.message(), std::string(c.component) + " : bad parameters");
        }
        // The log keeps growing over the cases, but the component names differ, so an earlier
        // entry cannot satisfy a later case.
        EXPECT_NE(
            logText().find(std::string("Fatal: ") + c.component + " (main.txt) : " + c.message),
            std::string::npos)
            << c.line;
    }
}

}  // namespace
}  // namespace halvane
