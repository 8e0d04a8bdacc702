/*
 * Checks three transitions that lead from the picture in a target to the one in a buffer. The time
 * gives a threshold, 256 * t, and comparing it with a pixel's pattern byte decides between buffer,
 * old picture and, on a soft or glowing front, a blend. In the fixture pattern byte and pixel
 * index are equal, so expected pictures are written as ranges of p. A run changes the target in
 * place, so tests refill it with kOld where the old picture matters.
 */
#include <gtest/gtest.h>

#include "FilterFixture.h"
#include "base/Error.h"
#include "effects2d/transitions/PatternStep.h"
#include "effects2d/transitions/TransitionComponents.h"
#include "pixels/PixelOps.h"
#include "pixels/RenderMode.h"

namespace halvane {
namespace {

// 16 x 16 target over a 20-wide buffer (its own stride) and a pattern whose
// byte at pixel i is i, so every level 0 .. 255 occurs once.
class PatternTransitions : public test::FilterFixture {
protected:
    PatternTransitions()
        : target(addGuarded("target", 16, 16, 0x00204060)),
          buffer(addLayer32("buffer", 20, 17)),
          pattern(addLayer8("pattern", 16, 16)) {
        for (int i = 0; i < 20 * 17; ++i) {
            // The two upper colour bytes of a buffer pixel are equal, while kOld has 0x20 and 0x40
            // there. A replaced pixel can therefore not pass for an old one.
            buffer.pixels32()[i] = 0x00010101u * static_cast<std::uint32_t>(i % 200) + 0x30;
        }
        for (int i = 0; i < 256; ++i) {
            pattern.pixels8()[i] = static_cast<std::uint8_t>(i);
        }
        Palette& palette = addPalette("glow");
        for (int i = 0; i < 256; ++i) {
            palette.entries[i] = 0x00000100u * static_cast<std::uint32_t>(i);
        }
    }
    // Buffer pixel for target pixel with pattern byte p (pixel index p).
    std::uint32_t bufferAt(int p) const { return buffer.pixels32()[(p / 16) * 20 + p % 16]; }
    std::uint32_t targetAt(int p) const { return target.pixels32()[p]; }
    static constexpr std::uint32_t kOld = 0x00204060;

    Layer32bpp& target;
    Layer32bpp& buffer;
    Layer8bpp& pattern;
};

TEST_F(PatternTransitions, HardFrontReplacesPatternBytesUpToTheThreshold) {
    auto hard =
        create<PatternTransitionBool32bpp>("patternTransitionBool32bpp target buffer pattern");
    // The threshold is used in its low eight bits: -0.5 gives -128, which reads as 128. At t = 0
    // the pixel with pattern byte 0 is replaced already.
    const struct {
        float t;
        int last;  // highest pattern byte replaced
    } cases[] = {{0.0f, 0}, {0.5f, 128}, {255.0f / 256.0f, 255}, {-0.5f, 128}};
    for (const auto& c : cases) {
        target.fill(kOld, 256, kModeNormal);
        hard->run(c.t);
        for (int p = 0; p < 256; ++p) {
            ASSERT_EQ(targetAt(p), p <= c.last ? bufferAt(p) : kOld) << c.t << " " << p;
        }
    }
    // From t = 1 on: a straight copy of the first W x H buffer pixels.
    hard->run(1.0f);
    // The copy does not follow the buffer's stride: target pixel 16 gets buffer pixel 16, still in
    // buffer row 0, and not index 20, where row 1 starts.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(targetAt(i), buffer.pixels32()[i]);
    }
    EXPECT_TRUE(guardsIntact());
}

TEST_F(PatternTransitions, VectorFrontsMatchTheScalarForms) {
    Palette glow;
    for (int i = 0; i < 256; ++i) {
        glow.entries[i] = static_cast<std::uint32_t>(i) * 0x00A3B1C5u;
    }
    for (const int w : {5, 16, 37}) {
        std::vector<std::uint8_t> pat(w * 9);
        // The buffer is three pixels wider than the target, so a step that used one stride for
        // both would read the wrong pixels from row 1 on.
        std::vector<std::uint32_t> buf(w * 9 + 3 * 9), a(w * 9), b(w * 9);
        std::uint32_t seed = static_cast<std::uint32_t>(w);
        for (std::size_t i = 0; i < pat.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Smooth runs and noise, so groups are whole and mixed.
            pat[i] = i % 18 < 9 ? static_cast<std::uint8_t>(i * 3)
                                : static_cast<std::uint8_t>(seed >> 24);
        }
        for (std::size_t i = 0; i < buf.size(); ++i) {
            buf[i] = static_cast<std::uint32_t>(i * 2654435761u);
        }
        PatternState state;
        state.width = w;
        state.height = 9;
        state.patternPixels = pat.data();
        state.bufferPixels = buf.data();
        state.bufferWidth = w + 3;
        state.bufferHeight = 9;
        state.palette = glow.entries;
        // The soft and glowing steps take thresholds below 0 and above 255 as they are. The hard
        // step gets the low eight bits, so -40 becomes 216 and 300 becomes 44.
        for (const int thr : {-1024, -40, 0, 1, 100, 128, 200, 255, 300}) {
            for (int front = 0; front < 5; ++front) {
                const int radius = front == 2 ? 0 : front == 3 ? 127 : front == 4 ? -5 : 9;
                // The steps work in place and can blend with what is there, so both arrays must
                // start each case with the same picture.
                for (std::size_t i = 0; i < a.size(); ++i) {
                    a[i] = b[i] = static_cast<std::uint32_t>(i * 40503u + 7);
                }
                if (front == 0) {
                    sse2::patternStepBool(a.data(), state, thr & 0xFF);
                    scalar::patternStepBool(b.data(), state, thr & 0xFF);
                } else if (front == 1) {
                    sse2::patternStepAlpha(a.data(), state, thr);
                    scalar::patternStepAlpha(b.data(), state, thr);
                } else {
                    sse2::patternStepAdd(a.data(), state, thr, radius);
                    scalar::patternStepAdd(b.data(), state, thr, radius);
                }
                ASSERT_EQ(a, b) << "width " << w << " thr " << thr << " front " << front;
            }
        }
    }
}

TEST_F(PatternTransitions, SoftFrontFadesOverThirtyTwoLevels) {
    auto soft =
        create<PatternTransitionAlpha32bpp>("patternTransitionAlpha32bpp target buffer pattern 5");
    soft->run(0.5f);  // threshold 128
    // The mode is the threshold minus the pattern byte: from 32 up the buffer shows, at 0 and
    // below the old picture. Byte 112 gets mode 128 - 112 = 16.
    for (int p = 0; p < 256; ++p) {
        std::uint32_t expected = kOld;
        if (p < 96) {
            expected = bufferAt(p);
        } else if (p <= 128) {
            expected = modeTable[128 - p](bufferAt(p), kOld);
        }
        ASSERT_EQ(targetAt(p), expected) << p;
    }
    EXPECT_EQ(targetAt(128), kOld);
    EXPECT_EQ(targetAt(112), pixelop::level<16>(bufferAt(112), kOld));
    EXPECT_EQ(targetAt(96), bufferAt(96));  // mode 32

    target.fill(kOld, 256, kModeNormal);
    soft->run(0.0f);
    EXPECT_EQ(targetAt(0), kOld);  // mode 0
    // With threshold 0 the whole picture stays old, unlike the hard front, which replaces pixel 0
    // at this time.
    EXPECT_EQ(std::count(target.pixels32(), target.pixels32() + 256, kOld), 256);
    soft->run(1.0f);
    EXPECT_EQ(targetAt(255), buffer.pixels32()[255]);
    EXPECT_TRUE(guardsIntact());
}

TEST_F(PatternTransitions, GlowingFrontAddsThePaletteAroundTheThreshold) {
    // Radius 0: the hard front, plus palette entry 128 on the threshold pixel.
    auto thin =
        create<PatternTransitionAdd32bpp>("patternTransitionAdd32bpp target buffer pattern glow 0");
    thin->run(0.5f);
    // Byte 128 itself is not replaced here, as it is by the hard front: the glow is added to the
    // old pixel.
    for (int p = 0; p < 256; ++p) {
        std::uint32_t expected = p < 128 ? bufferAt(p) : kOld;
        if (p == 128) {
            expected = pixelop::addSaturate7(0x00008000u, kOld);
        }
        ASSERT_EQ(targetAt(p), expected) << p;
    }
    // At t = 0 only pattern byte 0 is on the front; nothing is replaced yet.
    target.fill(kOld, 256, kModeNormal);
    thin->run(0.0f);
    EXPECT_EQ(targetAt(0), pixelop::addSaturate7(0x00008000u, kOld));
    EXPECT_EQ(std::count(target.pixels32() + 1, target.pixels32() + 256, kOld), 255);
    thin->run(1.0f);
    EXPECT_EQ(targetAt(200), buffer.pixels32()[200]);
    // Radius 3 at t = 0.25 (threshold 64): the buffer lit below it, the old
    // picture lit above it.
    target.fill(kOld, 256, kModeNormal);
    auto wide =
        create<PatternTransitionAdd32bpp>("patternTransitionAdd32bpp target buffer pattern glow 3");
    wide->run(0.25f);
    // The front covers 61 .. 67 and uses palette entry 128 + k, here 125 .. 131. What lies under
    // the glow changes at k = 0: byte 63 glows over the buffer, byte 64 over kOld.
    for (int p = 0; p < 256; ++p) {
        std::uint32_t expected = p < 61 ? bufferAt(p) : kOld;
        if (p >= 61 && p <= 67) {
            const int k = p - 64;
            const std::uint32_t glow = 0x00000100u * static_cast<std::uint32_t>(128 + k);
            expected = pixelop::addSaturate7(glow, k < 0 ? bufferAt(p) : kOld);
        }
        ASSERT_EQ(targetAt(p), expected) << p;
    }
    wide->run(0.0f);
    wide->run(3.0f);
    EXPECT_EQ(targetAt(17), buffer.pixels32()[17]);
    EXPECT_TRUE(guardsIntact());
}

TEST_F(PatternTransitions, LayersSmallerThanTheTargetAndWideFrontsAreRejected) {
    addLayer32("narrow", 15, 20);
    addLayer8("short", 16, 15);
    // The buffer is judged by its sides: 15 x 20 has 300 pixels, more than the 256 needed, but its
    // rows are too short. The pattern is judged by its pixel count, 16 x 15 = 240. Radius 128
    // would need palette entry 128 + 128 = 256, one past the end.
    const struct {
        const char* line;
        ComponentFactory create;
    } cases[] = {
        {"patternTransitionBool32bpp target narrow pattern",
         &createComponent<PatternTransitionBool32bpp>},
        {"patternTransitionBool32bpp target buffer short",
         &createComponent<PatternTransitionBool32bpp>},
        {"patternTransitionAlpha32bpp target narrow pattern 1",
         &createComponent<PatternTransitionAlpha32bpp>},
        {"patternTransitionAdd32bpp target buffer short glow 2",
         &createComponent<PatternTransitionAdd32bpp>},
        {"patternTransitionAdd32bpp target buffer pattern glow 128",
         &createComponent<PatternTransitionAdd32bpp>},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(create(c.create, c.line), error) << c.line;
    }
    const std::string log = logText();
    EXPECT_NE(log.find("Fatal: PatternTransitionBool32bpp (main.txt) : buffer narrow (15x20) must "
                       "be at least 16x16"),
              std::string::npos);
    EXPECT_NE(log.find("Fatal: PatternTransitionBool32bpp (main.txt) : layer8bpp short (16x15) "
                       "holds fewer pixels than target32bpp target (16x16)"),
              std::string::npos);
    EXPECT_NE(log.find("Fatal: PatternTransitionAdd32bpp (main.txt) : rayon 128 is above 127"),
              std::string::npos);
    // 127 and negative radii are accepted.
    auto widest = create<PatternTransitionAdd32bpp>(
        "patternTransitionAdd32bpp target buffer pattern glow 127");
    auto negative = create<PatternTransitionAdd32bpp>(
        "patternTransitionAdd32bpp target buffer pattern glow -2147483647");
    // A time of -1e9 stands for a threshold of -2.56e11, far outside int, and the negative radius
    // is one above the lowest int. The guards round the target must survive both runs.
    widest->run(0.5f);
    negative->run(-1e9f);
    EXPECT_TRUE(guardsIntact());
}

}  // namespace
}  // namespace halvane
