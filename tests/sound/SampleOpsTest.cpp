#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "sound/SampleOps.h"

namespace halvane {
namespace {

std::vector<std::int16_t> everySample() {
    std::vector<std::int16_t> all;
    for (int v = -32768; v <= 32767; ++v) {
        all.push_back(static_cast<std::int16_t>(v));
    }
    return all;
}

TEST(SampleOps, VolumeMapsToQ15Gain) {
    EXPECT_EQ(volumeToGainQ15(0), 0);
    EXPECT_EQ(volumeToGainQ15(255), 32768);
    EXPECT_EQ(volumeToGainQ15(127), (127 * 32768 + 127) / 255);
    EXPECT_EQ(volumeToGainQ15(-40), 0);  // negative volumes are silence
    EXPECT_EQ(volumeToGainQ15(999), 32768);
}

TEST(SampleOps, Sse2GainMatchesScalarOnEverySample) {
    // Odd length so the scalar tail runs too.
    std::vector<std::int16_t> input = everySample();
    input.push_back(-1);
    for (int gain : {0, 1, 12345, 16384, 32767}) {
        std::vector<std::int16_t> scalar = input;
        std::vector<std::int16_t> simd = input;
        applyGainScalar(scalar.data(), scalar.size(), gain);
        sse2::applyGain(simd.data(), simd.size(), gain);
        ASSERT_EQ(scalar, simd) << "gain " << gain;
    }
    std::vector<std::int16_t> unity = input;
    applyGain(unity.data(), unity.size(), 32768);
    EXPECT_EQ(unity, input);
    std::vector<std::int16_t> half = {-32768, -3, 3, 32767};
    applyGainScalar(half.data(), half.size(), 16384);
    EXPECT_EQ(half, (std::vector<std::int16_t>{-16384, -2, 1, 16383}));
}

TEST(SampleOps, Sse2MixMatchesScalarAndSaturates) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<std::int16_t> a(1003);
    std::vector<std::int16_t> b(1003);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<std::int16_t>(sample(random));
        b[i] = static_cast<std::int16_t>(sample(random));
    }
    std::vector<std::int16_t> scalar = a;
    std::vector<std::int16_t> simd = a;
    mixSaturateScalar(scalar.data(), b.data(), b.size());
    sse2::mixSaturate(simd.data(), b.data(), b.size());
    EXPECT_EQ(scalar, simd);

    std::vector<std::int16_t> edges = {32000, -32000, 100, -5};
    const std::vector<std::int16_t> add = {1000, -1000, -100, 2};
    mixSaturateScalar(edges.data(), add.data(), add.size());
    EXPECT_EQ(edges, (std::vector<std::int16_t>{32767, -32768, 0, -3}));
}

}  // namespace
}  // namespace halvane
