/*
 * Checks the effects that displace, zoom, blur and quarter a 32-bit picture. The fixture tests
 * register named layers and offset tables, build an effect from a script line that refers to those
 * names, call run and compare the target pixel by pixel, so the names have to exist before create.
 * The two plain tests call the pixel routines directly and hold the vector versions against a
 * scalar rule. Where an effect redraws its own target, the expected pixels come from a copy or a
 * formula and not from the layer.
 */
#include "effects2d/warpers/ZoomFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "TunnelWarperFixture.h"
#include "base/CpuFeatures.h"
#include "base/Error.h"
#include "effects2d/warpers/Displace.h"
#include "effects2d/warpers/GridWarper.h"
#include "effects2d/warpers/WarperComponents.h"

namespace halvane {
namespace {

using test::GuardedLayer;
using test::TunnelWarperFixture;

class ZoomEffects : public TunnelWarperFixture {
protected:
    // Distinct, never 0 (0 is the sprites' transparent pixel).
    static std::uint32_t pattern(int i) { return 0x00010203u * static_cast<std::uint32_t>(i + 1); }
};

// With an identity table pixel i shows picture pixel i plus the decal, where x counts one pixel
// and y one row of 5. The index is clamped over the whole picture and not per row: with decal 1 0,
// pixel 4 shows pixel 5, the first of the next row, and pixel 19 stays at 19. The nan and 1e30
// decal must still end on an index in range.
TEST_F(ZoomEffects, DisplacementCopiesAndScrollsThePicture) {
    addIndexed32("picture", 5, 4, pattern);
    addOffsets("identity", 5, 4, [](int i) { return static_cast<std::uint32_t>(i); });
    Layer32bpp& target = addLayer32("target", 5, 4);
    const struct {
        const char* decal;
        std::function<int(int)> source;  // picture index shown at pixel i
    } cases[] = {
        {"constVector2 0 0", [](int i) { return i; }},
        {"constVector2 1 0", [](int i) { return std::min(i + 1, 19); }},  // one to the left
        {"constVector2 0 1", [](int i) { return std::min(i + 5, 19); }},  // one row up
        {"constVector2 -2 0", [](int i) { return std::max(i - 2, 0); }},
        {"constVector2 nan 1e30", [](int) { return 19; }},
    };
    for (const auto& c : cases) {
        auto displacement = create<Displacement32bpp>(
            std::string("displacement32bpp target picture identity ") + c.decal);
        displacement->run(0.0f);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(target.pixels32()[i], pattern(c.source(i))) << c.decal << " " << i;
        }
    }
}

TEST_F(ZoomEffects, DisplacementClampsOffsetsOutsideThePicture) {
    addIndexed32("picture", 4, 2, pattern);
    // Offsets are unsigned. With the decal of -1, 3 becomes 2 and 8 becomes 7, while 0xFFFFFFFF
    // and 0x80000000 stay huge and clamp to the last pixel, 7. Taken as signed numbers they would
    // clamp to pixel 0.
    addOffsets("wild", 4, 1, [](int i) {
        const std::uint32_t values[] = {3, 0xFFFFFFFFu, 8, 0x80000000u};
        return values[i];
    });
    GuardedLayer target(4, 2, 0x77u);
    // The effect finds its target by name, so the guarded pixels are registered as a layer of
    // their own; what it draws can then be read through target.at and stray writes show in the
    // guards.
    Repository::instance().add(std::make_unique<Layer32bppSymbol>(
                                   std::make_unique<Layer32bpp>(target.layer().pixels32(), 4, 2)),
                               "target");
    auto displacement =
        create<Displacement32bpp>("displacement32bpp target picture wild constVector2 -1 0");
    displacement->run(0.0f);
    EXPECT_EQ(target.at(0, 0), pattern(2));
    EXPECT_EQ(target.at(1, 0), pattern(7));
    EXPECT_EQ(target.at(2, 0), pattern(7));
    EXPECT_EQ(target.at(3, 0), pattern(7));
    EXPECT_EQ(target.at(0, 1), 0x77u);  // only the table's pixels are written
    EXPECT_TRUE(target.guardsIntact());
}

TEST(Displace, MatchesTheClampedSumForAnyShift) {
    std::vector<std::uint32_t> picture(37);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        // The 37 values are distinct and none is 0, so a wrong index or an unwritten pixel of out,
        // which starts at 0, shows in the comparison.
        picture[i] = static_cast<std::uint32_t>(i) * 0x01010101u + 1;
    }
    std::vector<std::uint32_t> offsets(203);
    std::uint32_t seed = 99;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Mostly near the picture, sometimes anywhere.
        offsets[i] = (i % 5 == 0) ? seed : seed % 60;
    }
    // The sum needs 64 bits. A shift of 4294967296 puts every offset past the end and must give
    // pixel 36, but cut to 32 bits it would act like shift 0. With -4294967295 just the offset
    // 0xFFFFFFFF reaches 0; all smaller ones go below it and clamp.
    const std::int64_t shifts[] = {
        0, 1, -1, 36, 37, -36, -37, 20, -4294967295ll, -4294967296ll, 4294967296ll, -20};
    std::vector<std::pair<const char*, DisplaceSpan>> spans = {{"scalar", &scalar::displaceSpan},
                                                               {"sse2", &sse2::displaceSpan}};
    // AVX2 instructions fault on a processor without them, so this version joins the list after a
    // runtime check.
    if (CpuFeatures::instance().avx2) {
        spans.emplace_back("avx2", &avx2::displaceSpan);
    }
    for (const auto& [name, span] : spans) {
        for (std::int64_t shift : shifts) {
            // Counts below, at and just above 4 and 8 pixels, the widths of an SSE2 and an AVX2
            // register, reach the leftover pixels as well as the full steps.
            for (int count : {1, 3, 4, 7, 8, 9, 203}) {
                std::vector<std::uint32_t> out(count);
                displace(out.data(), picture.data(), 37, offsets.data(), shift, count, span);
                for (int i = 0; i < count; ++i) {
                    const std::int64_t k =
                        std::clamp<std::int64_t>(shift + offsets[i], 0, 36);  // the rule
                    ASSERT_EQ(out[i], picture[k]) << name << " " << shift << " " << i;
                }
            }
        }
    }
}

// The table has 16 entries and the target 12 pixels, so a run would write past the target. The
// effect refuses this when it is created, before a run is possible, and logs both names and sizes.
TEST_F(ZoomEffects, DisplacementTableLargerThanTheTargetIsRejected) {
    addLayer32("picture", 4, 4);
    addLayer32("target", 4, 3);
    addOffsets("big", 4, 4, [](int) { return 0u; });
    EXPECT_THROW(create<Displacement32bpp>("displacement32bpp target picture big constVector2 0 0"),
                 error);
    EXPECT_NE(
        logText().find("Fatal: Displacement32bpp (main.txt) : offset32bpp big (4x4) holds more "
                       "pixels than target32bpp target (4x3)"),
        std::string::npos);
}

// Zoom redraws its own target, so the three effects build on one another: zoom 1 must leave the
// picture exact, or the comparison after zoom 2 would start from a changed one. At zoom 2 each
// source pixel fills a 2 x 2 block, so (7, 5) shows original (3, 2).
TEST_F(ZoomEffects, ZoomGrowsFromTheTopLeftCorner) {
    std::vector<std::uint32_t> original(8 * 6);
    Layer32bpp& target = addIndexed32("target", 8, 6, pattern);
    for (int i = 0; i < 48; ++i) {
        original[i] = target.pixels32()[i];
    }
    auto same = create<Zoom32bpp>("zoom32bpp target constFloat 1 constInt 32");
    same->run(0.0f);
    EXPECT_EQ(std::vector<std::uint32_t>(target.pixels32(), target.pixels32() + 48), original);
    auto twice = create<Zoom32bpp>("zoom32bpp target constFloat 2 constInt 32");
    twice->run(0.0f);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(target.pixels32()[y * 8 + x], original[(y / 2) * 8 + x / 2]) << x << " " << y;
        }
    }
    auto off = create<Zoom32bpp>("zoom32bpp target constFloat 3 constInt 0");
    off->run(0.0f);
    // With constInt 0 the zoom by 3 leaves the picture alone: the last pixel still shows original
    // (3, 2) from the zoom by 2. By the same rule a zoom by 3 would have put original (1, 0)
    // there.
    EXPECT_EQ(target.pixels32()[47], original[2 * 8 + 3]);
}

TEST_F(ZoomEffects, ZoomBlurWithZoomOneBlursInPlace) {
    // Pixel 14 is (2, 2), inside the border. It is 0 to show that the blur averages a black
    // pixel's neighbours like those of the others.
    Layer32bpp& target = addIndexed32("target", 6, 5, [](int i) {
        return i == 14 ? 0u : 0x00FFFFFFu & (0x9E3779B9u * static_cast<std::uint32_t>(i + 1));
    });
    std::vector<std::uint32_t> before(target.pixels32(), target.pixels32() + 30);
    auto blur = create<ZoomBlur32bpp>("zoomBlur32bpp target constVector2 0 0 constFloat 1");
    blur->run(0.0f);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const int i = y * 6 + x;
            const bool border = x == 0 || y == 0 || x == 5 || y == 4;
            // Border pixels lack a neighbour and keep their value. The averages use the picture
            // from before the run, so the blur must not read neighbours it has already
            // overwritten.
            const std::uint32_t expected =
                border ? before[i]
                       : averageFour(before[i - 6], before[i - 1], before[i + 1], before[i + 6]);
            EXPECT_EQ(target.pixels32()[i], expected) << x << " " << y;
        }
    }
}

TEST(BlurFourNeighbours, MatchesTheReference) {
    // Widths that leave every remainder after the four-pixel steps.
    for (const auto& [w, h] :
         {std::pair{3, 3}, std::pair{6, 4}, std::pair{7, 5}, std::pair{21, 4}}) {
        std::vector<std::uint32_t> picture(static_cast<std::size_t>(w * h));
        std::uint32_t seed = static_cast<std::uint32_t>(w * h);
        for (auto& px : picture) {
            seed = seed * 1664525u + 1013904223u;
            px = seed;
        }
        // Both outputs start as 5, so a pixel that just one of the two versions writes, for
        // instance on the border, makes the vectors differ.
        std::vector<std::uint32_t> fast(picture.size(), 5), reference(picture.size(), 5);
        sse2::blurFourNeighbours(fast.data(), picture.data(), w, h);
        scalar::blurFourNeighbours(reference.data(), picture.data(), w, h);
        EXPECT_EQ(fast, reference) << w << " x " << h;
    }
}

// The picture is shrunk to half size and repeated in all four quadrants of the same layer. Pixel
// (5, 2) shows colour[1][0] after one run and colour[0][1] after two.
TEST_F(ZoomEffects, ScaleDownQuadTwiceGivesSixteenCopies) {
    // Four quadrants of one colour each (channels multiples of 4, so the
    // averages are exact).
    const std::uint32_t colour[2][2] = {{0x00400000u, 0x00004000u}, {0x00000040u, 0x00404040u}};
    Layer32bpp& target =
        addIndexed32("target", 8, 8, [&](int i) { return colour[(i / 8) / 4][(i % 8) / 4]; });
    auto quad = create<ScaleDownQuad32bpp>("scaleDownQuad32bpp target ");
    quad->run(0.0f);
    for (int i = 0; i < 64; ++i) {
        const int x = i % 8, y = i / 8;
        ASSERT_EQ(target.pixels32()[i], colour[(y % 4) / 2][(x % 4) / 2]) << x << " " << y;
    }
    // The second run takes the first run's result as its picture, which is why the loop above
    // stops the test at a mismatch.
    quad->run(0.0f);
    for (int i = 0; i < 64; ++i) {
        const int x = i % 8, y = i / 8;
        EXPECT_EQ(target.pixels32()[i], colour[y % 2][x % 2]) << x << " " << y;
    }
}

}  // namespace
}  // namespace halvane
