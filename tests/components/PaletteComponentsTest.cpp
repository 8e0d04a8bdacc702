/*
 * Exercises the components that blend a colour or a palette, rotate a palette and set its alpha
 * bytes, each created from a script line and then run. Their inputs are looked up by name but read
 * during the run, so a changed colour shows up at the next run and a palette can be both source
 * and target. The SSE2 and scalar blend kernels are also called directly and must agree bit for
 * bit, including for factors far outside 0 to 1. What happens to the alpha byte differs per
 * component and is checked each time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "PaletteVideoFixture.h"
#include "components/PaletteComponents.h"
#include "components/PaletteKernels.h"
#include "components/PaletteKernelsScalar.h"
#include "components/PaletteKernelsSse2.h"

namespace halvane {
namespace {

class PaletteComponentsTest : public test::PaletteVideoFixture {
protected:
    // Entry k of a palette with distinct, known colours.
    static std::uint32_t ramp(int k) {
        // The bytes carry into each other: k = 200 gives 0xC99258. Only k = 255 passes 24 bits and
        // wraps, to 0x000100FD, which no other entry has. The alpha byte is zero throughout, so
        // tests can OR their own alpha in.
        return 0x00010203u * static_cast<std::uint32_t>(k) % 0x01000000u;
    }
    Palette& addRamp(const char* name) {
        Palette& p = addPalette(name);
        for (int k = 0; k < 256; ++k) {
            p.entries[k] = ramp(k);
        }
        return p;
    }
};

TEST_F(PaletteComponentsTest, BlendColorInterpolatesExtrapolatesAndKeepsTheAlphaByte) {
    struct Case {
        const char* factor;
        std::uint32_t expected;
    };
    // background r 0x10 g 0x20 b 0x30, foreground r 0x30 g 0x40 b 0x50.
    const Case cases[] = {
        {"0", 0x00102030},
        {"0.5", 0x00203040},
        {"1", 0x00304050},
        {"2.0", 0x00304050},  // clamped to 1: the foreground
        // No lower clamp: red trunc(-0x20 + 0x10) = -16 is stored as the byte
        // 0xF0, green 0, blue 0x10.
        {"-1.0", 0x00F00010},
        {"nan", 0x00304050},  // a NaN factor counts as 1
    };
    for (const Case& c : cases) {
        // The nonzero alpha byte must survive the blend, which replaces only the three colour
        // channels.
        Color& target = addColor("target", 0xAB000000);
        create(
            std::string("blendColor target constColor 16 32 48 constColor 48 64 80 constFloat ") +
            c.factor)
            ->run(0.0f);
        EXPECT_EQ(target.value, 0xAB000000u | c.expected) << c.factor;
        // Frees the name "target" for the next round. The reference to the old colour must not be
        // used after this.
        Repository::instance().clear();
    }
}

TEST_F(PaletteComponentsTest, BlendColorReadsItsColoursOnEveryRun) {
    Color& target = addColor("target", 0);
    Color& from = addColor("from", 0x00000000);
    addColor("to", 0x00FFFFFF);
    // At t = 5 this track gives a factor of 0.5, and 127.5 is truncated to 0x7F.
    addTrack<KeytrackFloat>("f", {0.0f, 1.0f}, {0.0f, 10.0f});
    auto blend = create("blendColor target from to f");
    blend->run(5.0f);
    EXPECT_EQ(target.value, 0x007F7F7Fu);
    // Red is now 255 on both sides and stays 0xFF. The same component must pick this up without
    // being created again.
    from.value = 0x00FF0000;
    blend->run(5.0f);
    EXPECT_EQ(target.value, 0x00FF7F7Fu);
}

TEST_F(PaletteComponentsTest, PaletteBlendMatchesTheScalarFormEntryForEntry) {
    std::mt19937 rng(7);
    Palette a;
    Palette b;
    for (int k = 0; k < 256; ++k) {
        a.entries[k] = rng();
        b.entries[k] = rng();
    }
    // The list reaches past both ends of 0 to 1. With a channel difference of up to 255, -1000.25
    // leaves the byte range and -1e30 the int range, where vector and scalar conversions could
    // easily part ways.
    const float factors[] = {0.0f,
                             0.37f,
                             1.0f,
                             -0.61f,
                             -3.7f,
                             -1000.25f,
                             -1e30f,
                             2.0f,
                             std::numeric_limits<float>::quiet_NaN(),
                             -std::numeric_limits<float>::infinity()};
    for (float raw : factors) {
        const float f = clampBlendFactor(raw);
        Palette fast;
        Palette reference;
        sse2::blendPaletteEntries(fast, a, b, f);
        scalar::blendPaletteEntries(reference, a, b, f);
        for (int k = 0; k < 256; ++k) {
            ASSERT_EQ(fast.entries[k], reference.entries[k]) << raw << " entry " << k;
            // Ties both loops to the single-entry function, which the blendPalette test below uses
            // for its expected values.
            ASSERT_EQ(reference.entries[k], blendChannels(a.entries[k], b.entries[k], f));
        }
    }
    EXPECT_EQ(blendChannels(0x00000000, 0x00FFFFFF, 0.5f), 0x007F7F7Fu);
    EXPECT_EQ(blendChannels(0xFF102030, 0xFF102030, 0.75f), 0x00102030u);  // alpha 0
}

TEST_F(PaletteComponentsTest, BlendPaletteWritesTheTargetWithAlphaZero) {
    Palette& target = addPalette("target");
    Palette& from = addRamp("from");
    Palette& to = addPalette("to");
    for (int k = 0; k < 256; ++k) {
        // Gives the source a nonzero alpha byte, so a zero in the target shows that it was
        // dropped.
        from.entries[k] |= 0x40000000;
        to.entries[k] = 0x00FFFFFF;
    }
    create("blendPalette target from to constFloat 0.5")->run(0.0f);
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(target.entries[k], blendChannels(from.entries[k], 0x00FFFFFF, 0.5f)) << k;
    }
    EXPECT_EQ(target.entries[0], 0x007F7F7Fu);
    // The target may be one of its own inputs.
    create("blendPalette from from to constFloat 1")->run(0.0f);
    EXPECT_THAT(from.entries, ::testing::Each(0x00FFFFFFu));
}

TEST_F(PaletteComponentsTest, RotatePaletteTurnsTowardsHigherIndices) {
    const Palette& source = addRamp("source");
    Palette& target = addPalette("target");
    for (int shift : {0, 1, 255, 256, -1, 257, 1000}) {
        create("rotatePalette target source constInt " + std::to_string(shift))->run(0.0f);
        // Only the low eight bits of the shift count: -1 acts as 255, 257 as 1 and 1000 as 232.
        const int s = shift & 255;
        for (int k = 0; k < 256; ++k) {
            ASSERT_EQ(target.entries[(k + s) & 255], source.entries[k]) << shift << " " << k;
        }
    }
    create("rotatePalette target source constInt 1")->run(0.0f);
    EXPECT_EQ(target.entries[1], ramp(0));
    // The last entry wraps round to the front.
    EXPECT_EQ(target.entries[0], ramp(255));
    create("rotatePalette target source constInt 256")->run(0.0f);
    EXPECT_EQ(std::vector<std::uint32_t>(target.entries, target.entries + 256),
              std::vector<std::uint32_t>(source.entries, source.entries + 256));

    // In place, one entry per run.
    Palette& wheel = addRamp("wheel");
    // Source and target are the same palette, so each run turns the result of the one before.
    // Copying upwards entry by entry without a buffer would spread entry 0 over the whole palette.
    auto turn = create("rotatePalette wheel wheel constInt 1");
    turn->run(0.0f);
    turn->run(0.0f);
    // After two turns every entry has moved by two places, and the last two have come round to 1
    // and 0.
    EXPECT_EQ(wheel.entries[2], ramp(0));
    EXPECT_EQ(wheel.entries[1], ramp(255));
    EXPECT_EQ(wheel.entries[0], ramp(254));
}

TEST_F(PaletteComponentsTest, PaletteAlphaBytes) {
    Palette& palette = addRamp("pal");
    create("setPaletteAlphagradient pal")->run(0.0f);
    for (int k = 0; k < 256; ++k) {
        ASSERT_EQ(palette.entries[k], ramp(k) | (static_cast<std::uint32_t>(k) << 24)) << k;
    }
    EXPECT_EQ(palette.entries[200] >> 24, 200u);

    create("setPaletteAlpha pal 300")->run(0.0f);  // low byte kept: 44
    for (int k = 0; k < 256; ++k) {
        // The alpha byte is replaced, not combined with the gradient: entry 200 goes from 0xC8 to
        // 0x2C, with its colour untouched.
        ASSERT_EQ(palette.entries[k], ramp(k) | 0x2C000000u) << k;
    }
}

}  // namespace
}  // namespace halvane
