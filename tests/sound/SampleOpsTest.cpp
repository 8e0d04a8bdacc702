/*
 * Checks the 16-bit sample arithmetic for gain, mixing, float conversion and linear resampling.
 * The scalar routines are held to small vectors worked out by hand, and the SSE2 ones must give
 * the same bits on large inputs, so a change of rounding or clipping has to be made in both. Gain
 * and mix write over their buffer, which is why the two variants start from separate copies. The
 * random inputs come from fixed seeds, and several lengths are not multiples of eight, so the
 * samples left over after whole vectors are compared too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "sound/SampleOps.h"
#include "sound/SampleOpsScalar.h"
#include "sound/SampleOpsSse2.h"

namespace halvane {
namespace {

std::vector<std::int16_t> everySample() {
    std::vector<std::int16_t> all;
    // The counter is an int because a 16-bit one could not pass 32767 and the loop would not end.
    for (int v = -32768; v <= 32767; ++v) {
        all.push_back(static_cast<std::int16_t>(v));
    }
    return all;
}

TEST(SampleOps, VolumeMapsToQ15Gain) {
    EXPECT_EQ(volumeToGainQ15(0), 0);
    EXPECT_EQ(volumeToGainQ15(255), 32768);
    // The added 127 rounds to nearest: 4161663 / 255 gives 16320, where plain truncation of
    // 4161536 / 255 would give 16319.
    EXPECT_EQ(volumeToGainQ15(127), (127 * 32768 + 127) / 255);
    EXPECT_EQ(volumeToGainQ15(-40), 0);  // negative volumes are silence
    EXPECT_EQ(volumeToGainQ15(999), 32768);
}

TEST(SampleOps, Sse2GainMatchesScalarOnEverySample) {
    // Odd length so the scalar tail runs too.
    std::vector<std::int16_t> input = everySample();
    input.push_back(-1);
    for (int gain : {0, 1, 12345, 16384, 32767}) {
        std::vector<std::int16_t> reference = input;
        std::vector<std::int16_t> simd = input;
        scalar::applyGain(reference.data(), reference.size(), gain);
        sse2::applyGain(simd.data(), simd.size(), gain);
        ASSERT_EQ(reference, simd) << "gain " << gain;
    }
    std::vector<std::int16_t> unity = input;
    // Unity gain has to return the input bit for bit, -32768 included.
    applyGain(unity.data(), unity.size(), 32768);
    EXPECT_EQ(unity, input);
    std::vector<std::int16_t> half = {-32768, -3, 3, 32767};
    scalar::applyGain(half.data(), half.size(), 16384);
    // Products are floored, not rounded toward zero: -3 at half gain is -1.5 and becomes -2, while
    // 3 gives 1.
    EXPECT_EQ(half, (std::vector<std::int16_t>{-16384, -2, 1, 16383}));
}

TEST(SampleOps, Sse2MixMatchesScalarAndSaturates) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    // 1003 is 125 groups of eight and three samples over.
    std::vector<std::int16_t> a(1003);
    std::vector<std::int16_t> b(1003);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<std::int16_t>(sample(random));
        b[i] = static_cast<std::int16_t>(sample(random));
    }
    std::vector<std::int16_t> reference = a;
    std::vector<std::int16_t> simd = a;
    scalar::mixSaturate(reference.data(), b.data(), b.size());
    sse2::mixSaturate(simd.data(), b.data(), b.size());
    EXPECT_EQ(reference, simd);

    std::vector<std::int16_t> edges = {32000, -32000, 100, -5};
    const std::vector<std::int16_t> add = {1000, -1000, -100, 2};
    scalar::mixSaturate(edges.data(), add.data(), add.size());
    // 32000 + 1000 = 33000 clamps to 32767 and -33000 to -32768; the other two sums fit and stay
    // exact.
    EXPECT_EQ(edges, (std::vector<std::int16_t>{32767, -32768, 0, -3}));
}

TEST(SampleOps, FloatConversionClipsAndSse2MatchesScalar) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> special = {0.0f, 0.5f, -0.5f, 1.0f,  -1.0f,    1.5f,  -1.5f,
                                        nan,  inf,  -inf,  1e-6f, 0.99998f, -3e9f, 3e9f};
    // The scale is 32767, so -1.0 gives -32767 and only input below that reaches -32768. 0.5 gives
    // 16383.5, which rounds to 16384, and 0.99998 gives 32766.3. NaN counts as full positive
    // scale.
    const std::vector<std::int16_t> expected = {0,     16384, -16384, 32767, -32767, 32767,  -32768,
                                                32767, 32767, -32768, 0,     32766,  -32768, 32767};
    std::vector<std::int16_t> reference(special.size());
    scalar::floatToInt16(special.data(), reference.data(), special.size());
    EXPECT_EQ(reference, expected);
    std::vector<std::int16_t> simd(special.size());
    sse2::floatToInt16(special.data(), simd.data(), special.size());
    EXPECT_EQ(simd, expected);

    // NaN and the infinities in each of the eight lanes of a vector step,
    // beside ordinary values, in both halves of the step.
    for (const float odd : {nan, inf, -inf}) {
        for (int lane = 0; lane < 8; ++lane) {
            std::vector<float> step = {0.25f, -0.75f, 1.0f, -1.0f, 0.5f, -0.125f, 0.9f, -0.3f};
            step[static_cast<std::size_t>(lane)] = odd;
            std::vector<std::int16_t> reference(8);
            std::vector<std::int16_t> vector(8);
            scalar::floatToInt16(step.data(), reference.data(), 8);
            sse2::floatToInt16(step.data(), vector.data(), 8);
            // A comparison with NaN is false, so NaN takes the 32767 branch together with positive
            // infinity.
            EXPECT_EQ(reference[static_cast<std::size_t>(lane)], odd < 0.0f ? -32768 : 32767)
                << odd << " in lane " << lane;
            EXPECT_EQ(vector, reference) << odd << " in lane " << lane;
        }
    }

    std::mt19937 random(13);
    // The range goes past 1.0 on both sides so that some of the values clip.
    std::uniform_real_distribution<float> value(-1.2f, 1.2f);
    std::vector<float> input(100003);
    for (float& f : input) {
        f = value(random);
    }
    reference.resize(input.size());
    simd.resize(input.size());
    scalar::floatToInt16(input.data(), reference.data(), input.size());
    sse2::floatToInt16(input.data(), simd.data(), input.size());
    EXPECT_EQ(reference, simd);
}

TEST(SampleOps, ResampleInterpolatesAndSse2MatchesScalar) {
    // Two source frames: halfway between them, and a quarter of the way.
    const std::int16_t pair[] = {-32768, 100, 32767, -100, 0, 0};
    std::int16_t out[4];
    // Positions are 32.32 fixed point in source frames, so 1 << 31 is half a frame. Two output
    // frames end at 1 << 32, one whole source frame on.
    const std::uint64_t half = std::uint64_t{1} << 31;
    EXPECT_EQ(scalar::resampleLinear(pair, out, 2, 0, half), half * 2);
    EXPECT_EQ(out[0], -32768);
    EXPECT_EQ(out[1], 100);
    EXPECT_EQ(out[2], -1);  // (-32768 * 8192 + 32767 * 8192) >> 14, floored
    EXPECT_EQ(out[3], 0);

    std::mt19937 random(9);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    // The source must outlast the longest walk: 1836 steps of 96000 / 44100 from 0.19 reach about
    // 3996.9, which blends frames 3996 and 3997. A larger count needs a longer source.
    std::vector<std::int16_t> src(2 * 4001);
    for (std::int16_t& s : src) {
        s = static_cast<std::int16_t>(sample(random));
    }
    // Down and up by common rate pairs, and odd counts for the scalar tail.
    for (const auto& [from, to, count] : {std::tuple{48000, 44100, 3000},
                                          {22050, 44100, 7001},
                                          {44100, 48000, 3333},
                                          {96000, 44100, 1837}}) {
        // The rate is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
        // undefined. 22050 to 44100 gives exactly 1 << 31.
        const std::uint64_t step = (std::uint64_t{static_cast<unsigned>(from)} << 32) / to;
        // Starts 12345 / 65536, about 0.19, into the first frame, so the blend weights are uneven
        // from the first output on.
        const std::uint64_t start = std::uint64_t{12345} << 16;
        std::vector<std::int16_t> reference(2 * static_cast<std::size_t>(count));
        std::vector<std::int16_t> simd(reference.size());
        const std::uint64_t endReference =
            scalar::resampleLinear(src.data(), reference.data(), count, start, step);
        const std::uint64_t endSimd =
            sse2::resampleLinear(src.data(), simd.data(), count, start, step);
        EXPECT_EQ(endReference, endSimd);
        ASSERT_EQ(reference, simd) << from << " -> " << to;
    }
}

}  // namespace
}  // namespace halvane
