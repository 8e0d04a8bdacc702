#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "FilterFixture.h"
#include "base/Error.h"
#include "effects2d/filters/BoxBlur.h"
#include "effects2d/filters/FilterComponents.h"
#include "effects2d/filters/KernelFilters.h"
#include "effects2d/filters/RadialBlur.h"

namespace halvane {
namespace {

class BlurFilters : public test::FilterFixture {};

// Per channel floor(sum / count) of the given pixels.
std::uint32_t mean(const std::vector<std::uint32_t>& pixels) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t sum = 0;
        for (std::uint32_t p : pixels) {
            sum += (p >> shift) & 0xFF;
        }
        out |= (sum / static_cast<std::uint32_t>(pixels.size())) << shift;
    }
    return out;
}

TEST_F(BlurFilters, BoxBlurWindowsRunFromNLeftToNMinusOneRightAndWrap) {
    // 10 pixels in a row (horizontal) or a column (vertical), window x - n .. x + n - 1.
    for (const bool vertical : {false, true}) {
        for (const int n : {1, 4}) {
            const int w = vertical ? 1 : 10, h = vertical ? 10 : 1;
            Layer32bpp& source = addLayer32(vertical ? "vs" : "hs", w, h);
            Layer32bpp& target = addLayer32(vertical ? "vt" : "ht", w, h);
            fillNoise(source, 7u + n, true);
            const std::string line =
                std::string(vertical ? "vBlurFilter32bpp " : "hBlurFilter32bpp ") +
                (vertical ? "vt vs" : "ht hs") + " constInt " + std::to_string(n);
            std::unique_ptr<Component> blur;
            if (vertical) {
                blur = create<VblurFilter32bpp>(line);
            } else {
                blur = create<HblurFilter32bpp>(line);
            }
            blur->run(0.0f);
            const std::uint32_t* s = source.pixels32();
            for (int x = 0; x < 10; ++x) {
                std::vector<std::uint32_t> window;
                for (int j = x - n; j < x + n; ++j) {
                    window.push_back(s[(j + 10) % 10]);
                }
                EXPECT_EQ(target.pixels32()[x], mean(window))
                    << (vertical ? "vertical" : "horizontal") << " n " << n << " x " << x;
            }
            Repository::instance().clear();
        }
    }
    // Intensity 1 is the mean of each pixel and its left neighbour.
    BoxBlurState state(3, 1);
    state.setRadius(1);
    const std::uint32_t in[3] = {0x00000010, 0x00204060, 0x00FFFFFF};
    std::uint32_t out[3];
    state.blurRows(out, in, 3);
    EXPECT_EQ(out[0], 0x007F7F87u);
    EXPECT_EQ(out[1], 0x00102038u);
    EXPECT_EQ(out[2], 0x008F9FAFu);
}

TEST_F(BlurFilters, RunningSumsMatchTheWindowDefinition) {
    // Widths below 2n wrap more than once; radii outside 1 .. 64 are clamped.
    const struct {
        int w, h, intensity, radius;
    } cases[] = {{37, 23, 1, 1},      {37, 23, 3, 3}, {64, 40, 7, 7},   {200, 130, 64, 64},
                 {5, 9, 4, 4},        {9, 5, 4, 4},   {37, 23, 0, 1},   {37, 23, -20, 1},
                 {150, 140, 100, 64}, {1, 1, 64, 64}, {129, 2, 64, 64}, {25, 31, 25, 25}};
    for (const auto& c : cases) {
        Layer32bpp source(c.w, c.h);
        fillNoise(source, static_cast<std::uint32_t>(c.w * 31 + c.intensity), true);
        BoxBlurState state(c.w, c.h);
        state.setRadius(c.intensity);
        ASSERT_EQ(state.radius, c.radius);
        std::vector<std::uint32_t> fast(c.w * c.h), scalar(c.w * c.h), reference(c.w * c.h);
        sse2::blurRows(state, fast.data(), source.pixels32(), c.w);
        scalar::blurRows(state, scalar.data(), source.pixels32(), c.w);
        scalar::blurRowsDirect(state, reference.data(), source.pixels32(), c.w);
        EXPECT_EQ(fast, reference) << "rows " << c.w << "x" << c.h << " n " << c.intensity;
        EXPECT_EQ(scalar, reference) << "rows " << c.w << "x" << c.h << " n " << c.intensity;
        sse2::blurColumns(state, fast.data(), source.pixels32(), c.w);
        scalar::blurColumns(state, scalar.data(), source.pixels32(), c.w);
        scalar::blurColumnsDirect(state, reference.data(), source.pixels32(), c.w);
        EXPECT_EQ(fast, reference) << "columns " << c.w << "x" << c.h << " n " << c.intensity;
        EXPECT_EQ(scalar, reference) << "columns " << c.w << "x" << c.h << " n " << c.intensity;
    }
    // Every radius, on a picture wide and high enough for the vector passes;
    // a source wider than the target is read with its own stride.
    Layer32bpp source(133, 130);
    fillNoise(source, 99, true);
    BoxBlurState state(131, 130);
    std::vector<std::uint32_t> fast(131 * 130), reference(131 * 130);
    for (int n = 1; n <= 64; ++n) {
        state.setRadius(n);
        sse2::blurRows(state, fast.data(), source.pixels32(), 133);
        scalar::blurRowsDirect(state, reference.data(), source.pixels32(), 133);
        ASSERT_EQ(fast, reference) << "rows n " << n;
        sse2::blurColumns(state, fast.data(), source.pixels32(), 133);
        scalar::blurColumnsDirect(state, reference.data(), source.pixels32(), 133);
        ASSERT_EQ(fast, reference) << "columns n " << n;
    }
}

TEST_F(BlurFilters, InPlaceBoxBlursBlurTheUnchangedPicture) {
    // Target and source the same layer: the running sums must not take back
    // pixels already written (they would leave the division table).
    for (const int n : {1, 5, 16, 64}) {
        Layer32bpp original(45, 40);
        fillNoise(original, static_cast<std::uint32_t>(17 + n), true);
        std::vector<std::uint32_t> expected(45 * 40);
        BoxBlurState state(45, 40);
        state.setRadius(n);
        for (const bool vertical : {false, true}) {
            std::vector<std::uint32_t> layer(original.pixels32(), original.pixels32() + 45 * 40);
            std::uint32_t* p = layer.data();
            if (vertical) {
                scalar::blurColumnsDirect(state, expected.data(), original.pixels32(), 45);
                state.blurColumns(p, p, 45);
            } else {
                scalar::blurRowsDirect(state, expected.data(), original.pixels32(), 45);
                state.blurRows(p, p, 45);
            }
            EXPECT_EQ(layer, expected) << (vertical ? "columns" : "rows") << " n " << n;
        }
    }
    // Through the component, on one layer.
    Layer32bpp& screen = addLayer32("screen", 30, 20);
    fillNoise(screen, 5, true);
    std::vector<std::uint32_t> expected(30 * 20);
    BoxBlurState reference(30, 20);
    reference.setRadius(3);
    scalar::blurColumnsDirect(reference, expected.data(), screen.pixels32(), 30);
    auto blur = create<VblurFilter32bpp>("vBlurFilter32bpp screen screen constInt 3");
    blur->run(0.0f);
    EXPECT_EQ(snapshot(screen), expected);
}

TEST_F(BlurFilters, UniformPicturesStayUniformAtEveryRadius) {
    Layer32bpp source(70, 66);
    for (int i = 0; i < 70 * 66; ++i) {
        source.pixels32()[i] = 0xAB8040FFu;
    }
    BoxBlurState state(70, 66);
    std::vector<std::uint32_t> out(70 * 66);
    for (int n = 1; n <= 64; ++n) {
        state.setRadius(n);
        state.blurRows(out.data(), source.pixels32(), 70);
        for (std::uint32_t p : out) {
            ASSERT_EQ(p, 0x008040FFu) << "rows n " << n;
        }
        state.blurColumns(out.data(), source.pixels32(), 70);
        for (std::uint32_t p : out) {
            ASSERT_EQ(p, 0x008040FFu) << "columns n " << n;
        }
    }
}

TEST_F(BlurFilters, BoxBlurSourceSmallerThanTargetIsRejected) {
    addLayer32("target", 32, 32);
    addLayer32("small", 32, 31);
    EXPECT_THROW(create<HblurFilter32bpp>("hBlurFilter32bpp target small constInt 2"), error);
    EXPECT_THROW(create<VblurFilter32bpp>("vBlurFilter32bpp target small constInt 2"), error);
    EXPECT_NE(logText().find("Fatal: HblurFilter32bpp (main.txt) : source small (32x31) must be at "
                             "least 32x32"),
              std::string::npos);
}

TEST_F(BlurFilters, KernelBlurAveragesNeighboursAndNeverWritesTheBorder) {
    Layer32bpp& source = addLayer32("source", 23, 9);
    Layer32bpp& target = addGuarded("target", 23, 9, 0x12345678);
    fillNoise(source, 5, true);
    auto blur = create<KernelBlurFilter32bpp>("kernelBlurFilter32bpp target source");
    blur->run(0.0f);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 23; ++x) {
            if (x == 0 || y == 0 || x == 22 || y == 8) {
                ASSERT_EQ(at(target, x, y), 0x12345678u) << x << "," << y;
                continue;
            }
            const std::uint32_t m = 0xFCFCFC;
            const std::uint32_t expected =
                ((at(source, x, y - 1) & m) + (at(source, x - 1, y) & m) +
                 (at(source, x + 1, y) & m) + (at(source, x, y + 1) & m)) >>
                2;
            ASSERT_EQ(at(target, x, y), expected) << x << "," << y;
        }
    }
    EXPECT_TRUE(guardsIntact());
}

TEST_F(BlurFilters, KernelBlurInPlaceSeesTheAlreadyBlurredNeighbours) {
    // 4 x 3, one bright pixel right of the first inner pixel.
    Layer32bpp& layer = addLayer32("layer", 4, 3, 0);
    layer.pixels32()[6] = 0x00FCFCFC;  // (2, 1)
    auto blur = create<KernelBlurFilter32bpp>("kernelBlurFilter32bpp layer layer");
    blur->run(0.0f);
    // (1, 1) takes a quarter of (2, 1); (2, 1) then sees that new left value.
    EXPECT_EQ(layer.pixels32()[5], 0x003F3F3Fu);
    EXPECT_EQ(layer.pixels32()[6], 0x000F0F0Fu);

    // The vector form and the scalar form agree wherever the layers differ.
    for (const int w : {3, 4, 5, 17, 64}) {
        Layer32bpp src(w, 7);
        fillNoise(src, static_cast<std::uint32_t>(w), true);
        std::vector<std::uint32_t> a(w * 7, 1), b(w * 7, 1);
        sse2::kernelBlur(a.data(), src.pixels32(), w, 7);
        scalar::kernelBlur(b.data(), src.pixels32(), w, 7);
        EXPECT_EQ(a, b) << w;
    }
}

TEST_F(BlurFilters, AntialiasingBlursOnlyPixelsOnASteps) {
    // 5 x 5: left two columns dark, the rest bright, with one dark pixel at
    // (2, 1) making a staircase.
    Layer32bpp& source = addLayer32("source", 5, 5, 0x00F0F0F0);
    Layer32bpp& target = addLayer32("target", 5, 5, 0x00ABCDEF);
    for (int y = 0; y < 5; ++y) {
        source.pixels32()[y * 5] = source.pixels32()[y * 5 + 1] = 0x00101010;
    }
    source.pixels32()[1 * 5 + 2] = 0x00101010;
    source.pixels32()[3 * 5 + 3] = 0x7F000000 | 0x00F0F0F0;  // top byte kept when copied
    auto aa = create<Antialiasing32bpp>("antialiasing32bpp target source");
    aa->run(0.0f);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(at(target, x, 0), 0u);
        EXPECT_EQ(at(target, x, 4), 0u);
    }
    auto blurred = [&](int x, int y) {
        const std::uint32_t* c = source.pixels32() + y * 5 + x;
        std::uint32_t d;
        averageNeighbours4(&d, c, 5);
        return d;
    };
    // Four similar neighbours: copied, top byte included.
    EXPECT_EQ(at(target, 3, 3), 0x7FF0F0F0u);
    EXPECT_EQ(at(target, 3, 2), 0x00F0F0F0u);
    // (2, 2): left and up dark and similar, right and down bright.
    EXPECT_EQ(at(target, 2, 2), blurred(2, 2));
    EXPECT_EQ(at(target, 2, 2), 0x00808080u);
    // (3, 1): right similar to up and down, left dark: the third test holds.
    EXPECT_EQ(at(target, 3, 1), blurred(3, 1));
    // (4, 2): its right neighbour is the first, dark, pixel of the next row.
    EXPECT_EQ(at(target, 4, 2), blurred(4, 2));
    EXPECT_NE(at(target, 4, 2), 0x00F0F0F0u);

    // Vector form against the scalar form on pictures with few levels, so
    // that similar and dissimilar neighbours both occur.
    for (const int w : {1, 3, 4, 9, 33}) {
        Layer32bpp src(w, 6);
        std::uint32_t seed = static_cast<std::uint32_t>(w);
        for (int i = 0; i < w * 6; ++i) {
            seed = seed * 1664525u + 1013904223u;
            src.pixels32()[i] = ((seed >> 8) & 0x3F3F3F3Fu) * 3;
        }
        std::vector<std::uint32_t> a(w * 6, 1), b(w * 6, 1);
        sse2::antialiasEdges(a.data(), src.pixels32(), w, 6);
        scalar::antialiasEdges(b.data(), src.pixels32(), w, 6);
        EXPECT_EQ(a, b) << w;
    }
}

TEST_F(BlurFilters, RadialBlurSmearsAwayFromTheCentre) {
    // One row of 8: centre x = 4, smoothness 2, full intensity. Each pixel
    // takes the pixel at half its distance, already processed.
    Layer32bpp& layer = addLayer32("row", 8, 1);
    for (int x = 0; x < 8; ++x) {
        layer.pixels32()[x] = 0x00010203u * static_cast<std::uint32_t>(x + 1);
    }
    const auto p = snapshot(layer);
    auto radial = create<RadialBlurFilter32bpp>(
        "radialBlurFilter32bpp row constVector2 0 0 constFloat 1 constFloat 2");
    radial->run(0.0f);
    const std::vector<std::uint32_t> expected = {p[3], p[3], p[3], p[3], p[4], p[5], p[5], p[5]};
    EXPECT_EQ(snapshot(layer), expected);
}

TEST_F(BlurFilters, RadialBlurWorkedExampleInFourQuadrants) {
    // 8 x 5 grey picture, centre (4, 2), smoothness 2, intensity 0.5: column
    // steps trunc(-dx / 2) are 2 1 1 0 | 0 0 -1 -1 and row steps 1 0 0 0 -1.
    // Each value becomes p + trunc((q - p) / 2), q already processed: the rows
    // above the centre first (1 then 0), then the centre row and those below,
    // each half from the centre column outwards. Worked for the centre row:
    // (3,2) looks at itself: 25; (2,2) at (3,2): 165 - 70 = 95; (1,2) at
    // (2,2): 54 + 20 = 74; (0,2) at (2,2): 194 - 49 = 145.
    const int before[5][8] = {
        {0, 53, 106, 159, 212, 14, 67, 120},    {97, 179, 10, 92, 174, 5, 87, 169},
        {194, 54, 165, 25, 136, 247, 107, 218}, {40, 180, 69, 209, 98, 238, 127, 16},
        {137, 55, 224, 142, 60, 229, 147, 65},
    };
    const int after[5][8] = {
        {25, 52, 99, 126, 193, 10, 36, 83},     {74, 115, 51, 92, 174, 5, 46, 108},
        {145, 74, 95, 25, 136, 247, 177, 198},  {89, 160, 139, 209, 98, 238, 182, 99},
        {138, 97, 217, 175, 79, 233, 192, 123},
    };
    Layer32bpp& layer = addGuarded("pic", 8, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            layer.pixels32()[y * 8 + x] = 0x00010101u * static_cast<std::uint32_t>(before[y][x]);
        }
    }
    auto radial = create<RadialBlurFilter32bpp>(
        "radialBlurFilter32bpp pic constVector2 0 0 constFloat 0.5 constFloat 2");
    radial->run(0.0f);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(at(layer, x, y), 0x00010101u * static_cast<std::uint32_t>(after[y][x]))
                << x << "," << y;
        }
    }
    EXPECT_TRUE(guardsIntact());
}

TEST_F(BlurFilters, RadialBlurLeavesZeroIntensityAndUniformPicturesAlone) {
    Layer32bpp& layer = addGuarded("pic", 31, 17);
    fillNoise(layer, 11);
    const auto before = snapshot(layer);
    auto still = create<RadialBlurFilter32bpp>(
        "radialBlurFilter32bpp pic constVector2 0.3 -0.2 constFloat 0 constFloat 2");
    still->run(0.0f);
    EXPECT_EQ(snapshot(layer), before);

    Layer32bpp& flat = addGuarded("flat", 31, 17, 0x00336699);
    for (const char* m : {"1", "3.5", "24", "0", "-2", "nan"}) {
        auto radial = create<RadialBlurFilter32bpp>(
            std::string(
                "radialBlurFilter32bpp flat constVector2 0.5 0.5 constFloat 1 constFloat ") +
            m);
        radial->run(0.0f);
        EXPECT_EQ(flat.pixels32()[0], 0x00336699u) << m;
        EXPECT_EQ(std::count(flat.pixels32(), flat.pixels32() + 31 * 17, 0x00336699u), 31 * 17)
            << m;
    }
    EXPECT_TRUE(guardsIntact());
}

TEST_F(BlurFilters, RadialBlurCentreOutsideAndSmoothnessBelowOneStayInside) {
    // A centre beyond the layer is taken at the nearest pixel of the layer;
    // smoothness 0 or negative acts as 1.
    Layer32bpp& a = addGuarded("a", 20, 12);
    Layer32bpp& b = addGuarded("b", 20, 12);
    fillNoise(a, 3);
    fillNoise(b, 3);
    auto outside = create<RadialBlurFilter32bpp>(
        "radialBlurFilter32bpp a constVector2 -5 9 constFloat 0.7 constFloat 0");
    auto corner = create<RadialBlurFilter32bpp>(
        "radialBlurFilter32bpp b constVector2 -1 0.999 constFloat 0.7 constFloat 1");
    outside->run(0.0f);
    corner->run(0.0f);
    EXPECT_EQ(snapshot(a), snapshot(b));
    EXPECT_TRUE(guardsIntact());
}

}  // namespace
}  // namespace halvane
