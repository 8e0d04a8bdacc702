/*
 * Runs picture filters on small 32-bit layers and compares each result with pixels worked out in
 * the test. A test first adds its layers by name, then creates a filter from a text command that
 * uses those names, and calls run with a time. Sources are mostly filled with their own pixel
 * numbers, so a result pixel tells which source pixel it came from. Sizes that a filter can't
 * accept are expected to throw from create, before any run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "FilterFixture.h"
#include "base/Error.h"
#include "effects2d/filters/FilterComponents.h"

namespace halvane {
namespace {

class ImageFilters : public test::FilterFixture {
protected:
    // Pixel i holds i + 1, so every source pixel is told apart (and none is 0).
    static void fillIndex(Layer32bpp& layer) {
        for (int i = 0; i < layer.width * layer.height; ++i) {
            layer.pixels32()[i] = static_cast<std::uint32_t>(i + 1);
        }
    }
};

TEST_F(ImageFilters, FuzzifyTakesEveryPixelFromANearbyPixelWrappingAtTheEnds) {
    const int w = 16, h = 8, n = w * h;
    Layer32bpp& source = addLayer32("source", w, h);
    Layer32bpp& target = addGuarded("target", w, h);
    fillIndex(source);
    // Radius 0: a plain copy.
    auto still =
        create<FuzzifyFilter32bpp>("fuzzifyFilter32bpp target source constFloat 0 constFloat 0");
    still->run(0.0f);
    EXPECT_EQ(snapshot(target), snapshot(source));

    // Radius 2: the seven whole-radian directions give these offsets
    // (dy * W + dx with dx = trunc(2 cos a), dy = trunc(2 sin a)).
    const std::set<int> allowed = {2, w + 1, w, -1, -w - 1, -w, 1};
    // Truncation makes the list uneven: 3 radians gives 2 cos 3 = -1.98 and so -1, while 0 radians
    // gives the full 2. Direction 1 gives (1.08, 1.68), cut to (1, 1), which is w + 1 = 17.
    auto fuzz =
        create<FuzzifyFilter32bpp>("fuzzifyFilter32bpp target source constFloat 2 constFloat 2");
    std::set<int> seen;
    bool wrappedBack = false;
    // Four frames give 4 * 128 = 512 samples, plenty of chances for each of the seven offsets to
    // turn up and for a wrap at the start of the layer.
    for (int frame = 0; frame < 4; ++frame) {
        fuzz->run(static_cast<float>(frame));
        for (int i = 0; i < n; ++i) {
            const int from = static_cast<int>(target.pixels32()[i]) - 1;
            int offset = from - i;
            // Undo the wrap: pixel 0 with offset -17 reads index 111, and 111 - 128 = -17 again.
            // Allowed offsets stay within 17 either way, far below n / 2 = 64, so a wrapped read
            // can't be confused with a plain one.
            if (offset > n / 2) {
                offset -= n;
                wrappedBack = wrappedBack || i < w + 1;
            } else if (offset < -n / 2) {
                offset += n;
            }
            ASSERT_TRUE(allowed.count(offset)) << "pixel " << i << " offset " << offset;
            seen.insert(offset);
        }
    }
    EXPECT_EQ(seen, allowed);
    // A negative offset at the first pixels reads from the end of the layer.
    EXPECT_TRUE(wrappedBack);
    EXPECT_TRUE(guardsIntact());
}

TEST_F(ImageFilters, FuzzifyRejectsASmallerSource) {
    addLayer32("target", 16, 16);
    addLayer32("small", 16, 15);
    EXPECT_THROW(create<FuzzifyFilter32bpp>("fuzzifyFilter32bpp target small constFloat 0 "
                                            "constFloat 1"),
                 error);
}

TEST_F(ImageFilters, ParticleBurstAtFullIntensityDrawsTheSourceCentred) {
    Layer32bpp& source = addLayer32("source", 4, 3);
    Layer32bpp& target = addGuarded("target", 11, 9, 0x00ABCDEF);
    fillIndex(source);
    source.pixels32()[5] = 0;  // black pixels never overwrite the target
    for (const char* k : {"1", "3.5"}) {
        auto burst = create<ParticleBlurFilter32bpp>(
            std::string("particleBlurFilter32bpp target source constFloat ") + k);
        burst->run(0.0f);
        // Offsets (11 >> 1) - (4 >> 1) = 3 and (9 >> 1) - (3 >> 1) = 3.
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 11; ++x) {
                const bool inside = x >= 3 && x < 7 && y >= 3 && y < 6;
                // 0 stands both for outside the source and for a black source pixel; in either
                // case the target colour remains. Source pixel 5 is (1, 1), which lands at (4, 4).
                const std::uint32_t s = inside ? at(source, x - 3, y - 3) : 0;
                ASSERT_EQ(at(target, x, y), s != 0 ? s : 0x00ABCDEFu) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(guardsIntact());
}

TEST_F(ImageFilters, ParticleBurstAtZeroThrowsEachPixelEightToThirtyTwoPixelsOut) {
    Layer32bpp& source = addLayer32("source", 3, 3);
    Layer32bpp& target = addGuarded("target", 81, 81, 0);
    fillIndex(source);
    auto burst =
        create<ParticleBlurFilter32bpp>("particleBlurFilter32bpp target source constFloat 0");
    burst->run(0.0f);
    int found = 0;
    for (int y = 0; y < 81; ++y) {
        for (int x = 0; x < 81; ++x) {
            const std::uint32_t v = at(target, x, y);
            if (v == 0) {
                continue;
            }
            const int i = static_cast<int>(v) - 1;
            // Measured from where source pixel i would sit if centred: 40 - 1 = 39 plus its own
            // column and row, so (41, 40) for pixel 5. Thrown at most 32 pixels, the pixels stay
            // between 7 and 73, inside the 81 x 81 target.
            const double dx = x - (39 + i % 3), dy = y - (39 + i / 3);
            const double d = std::sqrt(dx * dx + dy * dy);
            EXPECT_GE(d, 5.0) << i;
            EXPECT_LE(d, 32.0) << i;
            ++found;
        }
    }
    // Two pixels may land on the same place; most land apart.
    EXPECT_GE(found, 7);
    EXPECT_TRUE(guardsIntact());

    addLayer32("big", 12, 10);
    addLayer32("small", 10, 10);
    EXPECT_THROW(create<ParticleBlurFilter32bpp>("particleBlurFilter32bpp small big constFloat 1"),
                 error);
}

TEST_F(ImageFilters, PixelizeResolutionFollowsThePatternLevel) {
    Layer32bpp& image = addLayer32("image", 16, 8);
    fillIndex(image);
    Layer32bpp& target = addLayer32("target", 16, 8);
    Layer8bpp& pattern = addLayer8("pattern", 16, 8, 0);
    auto pix = create<PixelizeFilter32bpp>("pixelizeFilter32bpp target image pattern");

    // All 0: 8 x 8 blocks of their top-left pixel. All 255: a copy.
    pix->run(0.0f);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(at(target, x, y), at(image, x & ~7, 0));
        }
    }
    std::memset(pattern.pixels8(), 255, 16 * 8);
    pix->run(0.0f);
    EXPECT_EQ(snapshot(target), snapshot(image));

    // Second block 4-pixel quarters (100), whose bottom-right quarter reads
    // its own byte (150: 2-pixel parts) and that part's bottom-right byte
    // stays 255 while the others are 150.
    std::memset(pattern.pixels8(), 0, 16 * 8);
    pattern.pixels8()[8] = 100;
    pattern.pixels8()[4 * 16 + 12] = 150;
    pattern.pixels8()[6 * 16 + 14] = 255;
    pix->run(0.0f);
    // Expected picture for the three bytes set above, tested from coarse to fine. The bytes at
    // (14, 4) and (12, 6) are 0, yet their pixels stay in 2-pixel parts: once a quarter is split,
    // a low byte doesn't join its parts again. Pixel (15, 5) thus reads (14, 4).
    auto expected = [&](int x, int y) -> std::uint32_t {
        if (x < 8) {
            return at(image, 0, 0);
        }
        if (y < 4 || x < 12) {
            return at(image, x & ~3, y & ~3);
        }
        if (x >= 14 && y >= 6) {
            return at(image, x, y);
        }
        return at(image, x & ~1, y & ~1);
    };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(at(target, x, y), expected(x, y)) << x << "," << y;
        }
    }
}

TEST_F(ImageFilters, PixelizeLevelsAtTheBoundariesChooseTheCoarserBlock) {
    // One 8 x 8 block per case; only the block's top-left pattern byte is set,
    // so it decides the block, its first quarter and that quarter's first part.
    struct Case {
        std::uint8_t level;
        int finest;  // block size at the top-left corner
    };
    // Each limit is tested from both sides: 64, 128 and 192 still give the coarser block, and the
    // next level up halves it.
    const Case cases[] = {{64, 8}, {65, 4}, {128, 4}, {129, 2}, {192, 2}, {193, 1}};
    const int w = 8 * static_cast<int>(std::size(cases));
    Layer32bpp& image = addLayer32("image", w, 8);
    fillIndex(image);
    Layer32bpp& target = addLayer32("target", w, 8);
    Layer8bpp& pattern = addLayer8("pattern", w, 8, 0);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        pattern.pixels8()[8 * k] = cases[k].level;
    }
    auto pix = create<PixelizeFilter32bpp>("pixelizeFilter32bpp target image pattern");
    pix->run(0.0f);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // Level 193 ends at single pixels only in the 2 x 2 corner: (1, 0) reads itself, (3, 0)
        // reads column 2 because its part has byte 0, and (5, 0) reads column 4.
        const int r = cases[k].finest;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The other quarters and parts read pattern bytes of 0.
                const int size = r == 8               ? 8
                                 : (x >= 4 || y >= 4) ? 4
                                 : (x >= 2 || y >= 2) ? std::max(r, 2)
                                                      : r;
                const int bx = 8 * static_cast<int>(k);
                // x & -size rounds down to a multiple of size, which works because each size is a
                // power of two: 6 & -4 = 4.
                ASSERT_EQ(at(target, bx + x, y), at(image, bx + (x & -size), y & -size))
                    << "level " << int{cases[k].level} << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(ImageFilters, PixelizeCutsPartialBlocksAndChecksSizes) {
    Layer32bpp& image = addLayer32("image", 13, 10);
    fillIndex(image);
    Layer32bpp& target = addGuarded("target", 13, 10);
    addLayer8("pattern", 13, 10, 0);
    auto pix = create<PixelizeFilter32bpp>("pixelizeFilter32bpp target image pattern");
    pix->run(0.0f);
    // The last block starts at (8, 8) and has only 5 x 2 pixels left; its corner pixel still takes
    // the block's top-left value.
    EXPECT_EQ(at(target, 12, 9), at(image, 8, 8));
    EXPECT_TRUE(guardsIntact());
    addLayer8("small", 13, 9, 0);
    EXPECT_THROW(create<PixelizeFilter32bpp>("pixelizeFilter32bpp target image small"), error);
}

TEST_F(ImageFilters, HighlightsPutAStarOnEveryWhitePixelIncludingNewOnes) {
    Layer32bpp& target = addGuarded("target", 16, 8, 0x00101010);
    Layer32bpp& star = addLayer32("star", 3, 3, 0x00FF0000);
    star.pixels32()[4] = 0;  // transparent centre
    target.pixels32()[3 * 16 + 5] = HighlightFilter32bpp::kWhite;
    target.pixels32()[6 * 16 + 9] = 0xFFFFFFFF;  // top byte set: not white
    auto glow = create<HighlightFilter32bpp>("highlightFilter32bpp target star constInt 32");
    glow->run(0.0f);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint32_t expected = 0x00101010;
            if (x >= 4 && x <= 6 && y >= 2 && y <= 4) {
                // The star covers one pixel each way around (5, 3). Its 0 centre isn't drawn, so
                // the white pixel that called for it survives.
                expected = (x == 5 && y == 3) ? 0x00FFFFFF : 0x00FF0000;
            }
            if (x == 9 && y == 6) {
                expected = 0xFFFFFFFF;
            }
            ASSERT_EQ(at(target, x, y), expected) << x << "," << y;
        }
    }
    // A white 3 x 1 star makes the pixel right of each star white, so the
    // scan keeps placing stars to the end of the row.
    Layer32bpp& line = addGuarded("line", 12, 3, 0);
    addLayer32("bar", 3, 1, HighlightFilter32bpp::kWhite);
    // Start at (4, 1). The first bar paints 3 to 5, pixel 5 then gets its own bar over 4 to 6, and
    // so on to 11. Pixel 3 turns white after the scan has passed it, so 0 to 2 stay black.
    line.pixels32()[12 + 4] = HighlightFilter32bpp::kWhite;
    auto chain = create<HighlightFilter32bpp>("highlightFilter32bpp line bar constInt 32");
    chain->run(0.0f);
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(at(line, x, 1), x >= 3 ? HighlightFilter32bpp::kWhite : 0u) << x;
    }
    // Mode 0 draws nothing.
    Layer32bpp& off = addGuarded("off", 8, 8, 0);
    off.pixels32()[20] = HighlightFilter32bpp::kWhite;
    auto none = create<HighlightFilter32bpp>("highlightFilter32bpp off star constInt 0");
    none->run(0.0f);
    EXPECT_EQ(off.pixels32()[19], 0u);
    EXPECT_TRUE(guardsIntact());
}

TEST_F(ImageFilters, EcouleStretchesARowOrColumnOverThePicture) {
    const int w = 6, h = 4;
    // line is the row or column that t picks before clamping: 0.5 * 4 = 2 for the height, 0.5 * 6
    // = 3 for the width. Direction 0 repeats that row downwards and 1 upwards, 2 repeats the
    // column to the left and 3 to the right; 5 leaves the picture alone.
    struct Case {
        int direction;
        float t;
        // Source (x, y) of every result pixel (x, y).
        int (*sourceX)(int x, int line);
        int (*sourceY)(int y, int line);
        int line;
    };
    auto same = [](int v, int) { return v; };
    const Case cases[] = {
        {0, 0.0f, same, [](int, int) { return 0; }, 0},
        {0, 0.5f, same, [](int y, int l) { return y >= l ? l : y; }, 2},
        {0, 1.0f, same, same, 4},
        {1, 0.5f, same, [](int y, int l) { return y < l ? l : y; }, 2},
        {1, 1.0f, same, [](int, int) { return 3; }, 4},  // one past the end: the last row
        {2, 0.5f, [](int x, int l) { return x < l ? l : x; }, same, 3},
        {2, 1.0f, [](int, int) { return 5; }, same, 6},
        {3, 0.0f, [](int, int) { return 0; }, same, 0},
        {3, 1.0f, same, same, 6},
        {3, -2.0f, [](int, int) { return 0; }, same, 0},
        {5, 0.5f, same, same, 0},
    };
    for (const Case& c : cases) {
        Layer32bpp& target = addGuarded("target", w, h);
        fillIndex(target);
        // The filter works in place, so the original pixels must be copied before run.
        const auto before = snapshot(target);
        auto flow =
            create<EcouleImage32bpp>("ecouleImage32bpp target " + std::to_string(c.direction));
        flow->run(c.t);
        // At t = 1 the table says 4 or 6, one past the end; this brings it back to row 3 or column
        // 5.
        const int line = std::min(c.line, c.direction < 2 ? h - 1 : w - 1);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(at(target, x, y), before[c.sourceY(y, line) * w + c.sourceX(x, line)])
                    << "direction " << c.direction << " t " << c.t << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(guardsIntact());
        // The next case adds another layer called target, so the old name has to go first.
        Repository::instance().clear();
    }
}

TEST_F(ImageFilters, InterleavingFillsEveryOtherRowFromTheTop) {
    for (const int h : {1, 5, 6}) {
        Layer32bpp& target = addGuarded("target", 3, h, 0x00808080);
        addColour("ink", 0x00FF0000);
        auto plain = create<Interleaving32bpp>("interleaving32bpp target ink constInt 32");
        plain->run(0.0f);
        for (int y = 0; y < h; ++y) {
            // h >> 1 rows are filled: none for height 1, rows 0 and 2 for height 5, rows 0, 2 and
            // 4 for height 6. Row 4 of height 5 is even but stays grey.
            const bool filled = y % 2 == 0 && y / 2 < (h >> 1);
            EXPECT_EQ(at(target, 2, y), filled ? 0x00FF0000u : 0x00808080u) << h << " " << y;
        }
        Repository::instance().clear();
    }
    Layer32bpp& target = addLayer32("target", 2, 2, 0x00000000);
    addColour("ink", 0x00FEFEFE);
    auto half = create<Interleaving32bpp>("interleaving32bpp target ink constInt 16");
    half->run(0.0f);
    // Mode 16 mixes ink and target half and half: 0xFE over 0 gives 0x7F in each channel.
    EXPECT_EQ(at(target, 1, 0), 0x007F7F7Fu);
    EXPECT_EQ(at(target, 1, 1), 0u);
    EXPECT_TRUE(guardsIntact());
}

}  // namespace
}  // namespace halvane
