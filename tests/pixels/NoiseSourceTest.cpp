/*
 * Checks that noise sources are seeded in creation order and draw a new random number only once
 * their period has passed. Both variants share one seed counter, which the first test resets
 * before creating any source. The other tests set the seed by hand, so their results don't depend
 * on what was created before.
 */
#include "pixels/NoiseSource.h"

#include <gtest/gtest.h>

namespace halvane {
namespace {

TEST(NoiseSourceTest, SeedsCountUpInCreationOrderAcrossVariants) {
    resetNoiseSeeds();
    NoiseSource a;
    NoiseSourceFloat b;
    NoiseSource c;
    EXPECT_EQ(a.seed, 3u);
    EXPECT_EQ(b.seed, 4u);
    EXPECT_EQ(c.seed, 5u);
}

// Each draw multiplies the seed by 997 and keeps 16 bits, so seed 3 becomes 2991. The sample is
// amplitude * seed / 65536 rounded down: 299100 / 65536 gives 4. A held sample must leave the seed
// unchanged too.
TEST(NoiseSourceTest, IntegerSamplesAreHeldForThePeriod) {
    NoiseSource noise;
    noise.seed = 3;
    noise.amplitude = 100.0f;
    noise.period = 1.0f;
    // First run at t = 0 samples (lastTime starts at -1): seed 2991.
    EXPECT_EQ(noise.sample(0.0f), (100 * 2991) >> 16);
    EXPECT_EQ(noise.seed, 2991u);
    EXPECT_EQ(noise.sample(0.99f), 4);  // held
    EXPECT_EQ(noise.seed, 2991u);
    noise.sample(1.0f);  // lastTime + period <= t: a new sample
    EXPECT_EQ(noise.seed, (2991u * 997u) & 0xFFFFu);
    EXPECT_EQ(noise.value, static_cast<std::int32_t>((100u * noise.seed) >> 16));

    // Period 0 samples on every call.
    NoiseSource every;
    every.seed = 3;
    every.amplitude = 65536.0f;
    every.period = 0.0f;
    EXPECT_EQ(every.sample(0.5f), 2991);
    EXPECT_EQ(every.sample(0.5f), static_cast<std::int32_t>(nextRandom(2991)));
}

TEST(NoiseSourceTest, FloatSamplesStayBelowTheAmplitude) {
    NoiseSourceFloat noise;
    noise.seed = 3;
    noise.amplitude = 2.0f;
    noise.period = 0.0f;
    // The product is scaled down first: 2991 * 65535 >> 16 is 2990, and the last factor is 1 /
    // 65535. The largest seed, 65535, gives 65534 / 65535, so a sample never reaches the
    // amplitude.
    EXPECT_FLOAT_EQ(noise.sample(0.0f),
                    static_cast<float>(((2991u * 65535u) >> 16) * 2.0f * 1.5259021896696422e-05));
    for (int i = 0; i < 1000; ++i) {
        const float v = noise.sample(static_cast<float>(i));
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 2.0f);
    }
}

}  // namespace
}  // namespace halvane
