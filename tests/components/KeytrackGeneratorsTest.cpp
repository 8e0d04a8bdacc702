/*
 * Runs noise and sine generators, each created from one script line, and reads back what they
 * leave in their target track. A run samples the source track at the given time, adds an offset
 * and stores the sum as the target's single key, so the tests look at values[0]. Noise draws its
 * starting seeds from shared state, which is reset before each test because the expected numbers
 * depend on it. Later tests cover the leftover keys of longer targets and times that are not
 * finite.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include "PaletteVideoFixture.h"
#include "components/KeytrackGenerators.h"
#include "components/Oscillator.h"
#include "pixels/NoiseSource.h"

namespace halvane {
namespace {

class KeytrackGeneratorsTest : public test::PaletteVideoFixture {
protected:
    // The expected samples assume that the first seeds handed out are 3 and then 4. Without the
    // reset they would depend on which tests ran earlier in the same process.
    void SetUp() override {
        PaletteVideoFixture::SetUp();
        resetNoiseSeeds();
    }
};

TEST_F(KeytrackGeneratorsTest, NoiseOfAmplitudeZeroPassesTheSourceThrough) {
    // The target starts with two unrelated keys, so a match with t can only come from the run.
    KeytrackFloat& target = addTrack<KeytrackFloat>("target", {5.0f, 6.0f}, {0.0f, 1.0f});
    addTrack<KeytrackFloat>("source", {0.0f, 10.0f}, {0.0f, 10.0f});
    auto noise = create("keytrackFloatNoise target source 0 0.1");
    for (float t : {0.0f, 0.25f, 3.5f, 7.75f}) {
        noise->run(t);
        EXPECT_EQ(target.values[0], t) << t;
    }
}

TEST_F(KeytrackGeneratorsTest, NoiseIsHeldForItsPeriodAndStaysWithinTheAmplitude) {
    KeytrackFloat& target = addTrack<KeytrackFloat>("target", {0.0f}, {0.0f});
    addTrack<KeytrackFloat>("source", {0.0f, 100.0f}, {0.0f, 100.0f});
    auto noise = create("keytrackFloatNoise target source 0.25 0.5");

    // First run at t = 0 samples with the first seed, 3: seed 2991.
    noise->run(0.0f);
    // The factor 0.5 is twice the amplitude and the last constant is 1/65535, so samples cover 0
    // up to 0.5 before 0.25 is taken off. Here the shift gives 2990, and 2990 / 65535 * 0.5 - 0.25
    // is about -0.2272.
    const float first =
        static_cast<float>(((2991u * 65535u) >> 16) * 0.5f * 1.5259021896696422e-05);
    EXPECT_EQ(target.values[0], first - 0.25f);

    std::set<float> offsets;
    int changes = 0;
    // The source is 0 at t = 0, so the first target value is the bare offset.
    float held = first - 0.25f;
    for (int step = 1; step <= 200; ++step) {
        const float t = step * 0.01f;  // two seconds
        noise->run(t);
        // The source returns its own time, so subtracting t leaves only the noise.
        const float offset = target.values[0] - t;
        EXPECT_GE(offset, -0.25f - 1e-5f);
        EXPECT_LT(offset, 0.25f + 1e-5f);
        // Subtracting t leaves small float errors that differ from step to step; the threshold
        // keeps them from counting as a new sample.
        if (std::fabs(offset - held) > 1e-4f) {
            ++changes;
            held = offset;
        }
        // Rounding to four decimals merges such near-equal offsets into one entry.
        offsets.insert(std::round(offset * 1e4f));
    }
    EXPECT_LE(changes, 4);  // at most twice per second
    // Two seconds hold four periods of 0.5; the lower bound allows for the last change falling
    // just outside the loop.
    EXPECT_GE(changes, 3);
    EXPECT_GE(offsets.size(), 3u);
}

TEST_F(KeytrackGeneratorsTest, TwoCoordinateNoiseSeedsXBeforeYAndKeepsTheScales) {
    KeytrackSprite& target = addTrack<KeytrackSprite>("target", {{}}, {0.0f});
    addTrack<KeytrackSprite>("source", {{0.1f, 0.2f, 1.5f, 2.5f}}, {0.0f});
    create("keytrackSpriteNoise target source 0.5 0.25 1")->run(0.0f);
    // Seeds 3 and 4 turn into 2991 and 3988 on the first sample.
    auto sample = [](std::uint32_t seed, float amplitude) {
        // Seed 2991 yields 2990 and seed 3988 yields 3987, so swapped seeds would show: x is about
        // 0.0456 - 0.5 + 0.1 = -0.3544, y about 0.0304 - 0.25 + 0.2 = -0.0196.
        return static_cast<float>(((seed * 65535u) >> 16) * amplitude * 1.5259021896696422e-05);
    };
    const SpritePlacement v = target.values[0];
    EXPECT_FLOAT_EQ(v.x, sample(2991, 1.0f) - 0.5f + 0.1f);
    EXPECT_FLOAT_EQ(v.y, sample(3988, 0.5f) - 0.25f + 0.2f);
    EXPECT_EQ(v.scaleX, 1.5f);
    EXPECT_EQ(v.scaleY, 2.5f);
}

TEST_F(KeytrackGeneratorsTest, SineWobbleFollowsTheOscillator) {
    KeytrackSprite& target = addTrack<KeytrackSprite>("target", {{}}, {0.0f});
    addTrack<KeytrackSprite>("source", {{0.5f, -0.5f, 2.0f, 3.0f}}, {0.0f});
    auto sinus = create("keytrackSpriteSinus target source 0.1 0.3 0");
    for (float t : {0.0f, 0.7f, 2.0f, 5.5f}) {
        sinus->run(t);
        const SpritePlacement v = target.values[0];
        // k = 0: cos(0) = 1, so x' = x + 0.2 sin(1 + t).
        EXPECT_NEAR(v.x, 0.5f + 0.2f * std::sin(1.0f + t), 1e-6f) << t;
        EXPECT_NEAR(v.y, -0.5f + 0.6f * std::sin(1.0f + t), 1e-6f) << t;
        EXPECT_EQ(v.scaleX, 2.0f);
        EXPECT_EQ(v.scaleY, 3.0f);
    }

    KeytrackVector2& vec = addTrack<KeytrackVector2>("vec", {{}}, {0.0f});
    // The script amplitudes 0.5 and 0.25 are half the peak swing, hence the oscillators below with
    // 1.0 and 0.5.
    create("keytrackVector2Sinus vec constVector2 1 2 0.5 0.25 3")->run(1.25f);
    const Oscillator x{1.0f, 3.0f};
    const Oscillator y{0.5f, 3.0f};
    EXPECT_FLOAT_EQ(vec.values[0].x, 1.0f + x.sample(1.25f));
    EXPECT_FLOAT_EQ(vec.values[0].y, 2.0f + y.sample(1.25f));
    // Pins the oscillator to the plain formula, sin(cos(k * t) + t) with k * t = 3 * 1.25 = 3.75;
    // the two checks above only compare the generator with it.
    EXPECT_NEAR(x.sample(1.25f), std::sin(std::cos(3.75) + 1.25), 1e-6);
}

TEST_F(KeytrackGeneratorsTest, EveryGeneratorLeavesExactlyOneKeyAtTimeZero) {
    struct Case {
        const char* line;
        const char* target;
    };
    // Every target begins with several linear keys, so a generator that changed only the first
    // value would fail on the key count or the interpolation.
    addTrack<KeytrackFloat>("f", {1.0f, 2.0f, 3.0f, 4.0f}, {0.0f, 1.0f, 2.0f, 3.0f});
    addTrack<KeytrackVector2>("v", {{1, 1}, {2, 2}, {3, 3}}, {0.0f, 1.0f, 2.0f});
    addTrack<KeytrackSprite>("s", {{0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}}, {0.0f, 1.0f, 2.0f});
    const Case cases[] = {
        {"keytrackFloatNoise f constFloat 0.5 0.1 0.2", "f"},
        {"keytrackVector2Noise v constVector2 0.5 0.5 0.1 0.1 0.2", "v"},
        {"keytrackSpriteNoise s constSprite 0 0 1 1 0.1 0.1 0.2", "s"},
        {"keytrackFloatSinus f constFloat 0.5 0.1 2", "f"},
        {"keytrackVector2Sinus v constVector2 0.5 0.5 0.1 0.1 2", "v"},
        {"keytrackSpriteSinus s constSprite 0 0 1 1 0.1 0.1 2", "s"},
    };
    // The three track types share the key layout.
    auto keysOf = [](auto* track) {
        return std::tuple{track->keyCount, track->interpolation, track->times[0]};
    };
    for (const Case& c : cases) {
        create(c.line)->run(1.5f);
        Symbol* symbol = Repository::instance().find(c.target);
        ASSERT_NE(symbol, nullptr);
        std::tuple<int, int, float> keys;
        switch (symbol->type()) {
            case ResourceType::KeytrackFloat:
                keys = keysOf(static_cast<KeytrackFloat*>(symbol->get()));
                break;
            case ResourceType::KeytrackVector2:
                keys = keysOf(static_cast<KeytrackVector2*>(symbol->get()));
                break;
            // Only sprite tracks are left among the cases; a case with another track type needs
            // its own branch, or this cast would be wrong.
            default:
                keys = keysOf(static_cast<KeytrackSprite*>(symbol->get()));
                break;
        }
        EXPECT_EQ(keys, std::make_tuple(1, kInterpolationSquare, 0.0f)) << c.line;
    }
}

TEST_F(KeytrackGeneratorsTest, NonFiniteTimesAndValuesDoNotStopTheRun) {
    KeytrackFloat& target = addTrack<KeytrackFloat>("target", {0.0f}, {0.0f});
    KeytrackFloat& source = addTrack<KeytrackFloat>("source", {0.0f, 1.0f}, {0.0f, 1.0f});
    auto noise = create("keytrackFloatNoise target source 0.5 0.2");
    auto sinus = create("keytrackFloatSinus target source 0.5 1");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // At 1e30 adding a period of 0.2 no longer changes a float, so a loop that stepped period by
    // period up to t would never end.
    for (float t : {nan, inf, -inf, 1e30f}) {
        noise->run(t);
        sinus->run(t);
        EXPECT_EQ(target.keyCount, 1);
    }
    // A single NaN key makes the source NaN at every time. The noise must hand it on, even after
    // the infinite times above.
    source.setSingleKey(nan);
    noise->run(0.5f);
    EXPECT_TRUE(std::isnan(target.values[0]));
}

}  // namespace
}  // namespace halvane
