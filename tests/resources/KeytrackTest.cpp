/*
 * Tracks are built in memory and evaluated at chosen times, with the expected values worked out by
 * hand or by a second formula. Evaluation folds the time into the period, which is the time of the
 * last key, then picks a segment and interpolates between its two keys. A track changes while it
 * is used: it remembers the last segment, and a spline with too few keys becomes linear. Several
 * tests therefore build a fresh track for each check, and others depend on the order of their
 * calls.
 */
#include "resources/Keytrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace halvane {
namespace {

// The loop runs over `times` and reads `values` at the same index, so `values` must be at least as
// long.
template <typename Track>
std::unique_ptr<Track> makeTrack(int interpolation, const std::vector<float>& times,
                                 const std::vector<typename Track::ValueType>& values) {
    auto track = std::make_unique<Track>(static_cast<int>(times.size()), interpolation);
    for (std::size_t i = 0; i < times.size(); ++i) {
        track->times[i] = times[i];
        track->values[i] = values[i];
    }
    return track;
}

struct FoldCase {
    int interpolation;
    float t;
    float expected;
};

// Time 12 folds to 2 and gives 20, -3 folds to 7 and gives 70, and 25 folds to 5 and gives 50. The
// period itself folds to 0, so the last key's value of 100 is approached but never returned; the
// square kind holds 0 right up to 9.99.
TEST(Keytrack, TwoKeysFoldIntoThePeriod) {
    // Keys 0 -> 0 and 10 -> 100.
    const FoldCase cases[] = {
        {kInterpolationLinear, 5.0f, 50.0f},  {kInterpolationLinear, 12.0f, 20.0f},
        {kInterpolationLinear, -3.0f, 70.0f}, {kInterpolationLinear, 10.0f, 0.0f},
        {kInterpolationLinear, 30.0f, 0.0f},  {kInterpolationLinear, -10.0f, 0.0f},
        {kInterpolationSquare, 9.99f, 0.0f},  {kInterpolationSquare, 10.0f, 0.0f},
        {kInterpolationCosinus, 5.0f, 50.0f}, {kInterpolationCosinus, 0.0f, 0.0f},
        {kInterpolationLinear, 25.0f, 50.0f},
    };
    for (const FoldCase& c : cases) {
        auto track = makeTrack<KeytrackFloat>(c.interpolation, {0.0f, 10.0f}, {0.0f, 100.0f});
        EXPECT_NEAR(track->evaluate(c.t), c.expected, 1e-4f)
            << "interpolation " << c.interpolation << " t " << c.t;
    }
}

TEST(Keytrack, CosinusUsesTheShortPiConstant) {
    auto track = makeTrack<KeytrackFloat>(kInterpolationCosinus, {0.0f, 1.0f, 2.0f},
                                          {0.0f, 1000000.0f, 0.0f});
    // u = 0.25: a + 0.1464 (b - a).
    EXPECT_NEAR(track->evaluate(0.25f), 146446.6f, 0.5f);
    // u = 0.5 with 3.14159 instead of pi: cos(1.570795) is 1.3e-6, not 0.
    const float expected = 1000000.0f * ((1.0f - std::cos(0.5f * 3.14159f)) * 0.5f);
    EXPECT_FLOAT_EQ(track->evaluate(0.5f), expected);
    // The large key value makes the small difference visible: the short constant gives about
    // 499999.34, where exact pi would give 500000.
    EXPECT_LT(track->evaluate(0.5f), 499999.5f);
}

TEST(Keytrack, SplineWithFewerThanFourKeysTurnsLinearForGood) {
    auto track =
        makeTrack<KeytrackFloat>(kInterpolationSpline, {0.0f, 4.0f, 8.0f}, {0.0f, 40.0f, 0.0f});
    // The first evaluation switches the track to linear: a quarter of the way from 0 to 40 is 10.
    // At 6 the value is halfway from 40 back to 0.
    EXPECT_FLOAT_EQ(track->evaluate(1.0f), 10.0f);
    EXPECT_EQ(track->interpolation, kInterpolationLinear);
    EXPECT_FLOAT_EQ(track->evaluate(6.0f), 20.0f);
}

// The cubic with wrap-around neighbours, written out independently.
float splineReference(const std::vector<float>& v, int i, float u) {
    const int n = static_cast<int>(v.size());
    // The neighbour before key 0 is the last key, and below, the one after the last key is key 0.
    // Since v[i + 1] is read, i may be at most n - 2.
    const float p0 = v[i == 0 ? n - 1 : i - 1];
    const float p1 = v[i];
    const float p2 = v[i + 1];
    const float p3 = v[i + 1 >= n - 1 ? 0 : i + 2];
    const float d = p0 - p1;
    const float e = p3 - p2 - d;
    // At u = 0 only p1 remains. At u = 1 the sum is p2 - p0 + d + p1, which is p2, so the curve
    // meets both keys of its segment.
    return (p2 - p0) * u + (d - e) * (u * u) + e * (u * u * u) + p1;
}

TEST(Keytrack, SplinePassesThroughKeysAndWrapsItsNeighbours) {
    const std::vector<float> values = {1.0f, 5.0f, -2.0f, 7.0f, 3.0f};
    auto track =
        makeTrack<KeytrackFloat>(kInterpolationSpline, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}, values);
    // Five keys make four segments. The last key is left out because its time is the period and
    // folds back to 0.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(track->evaluate(static_cast<float>(i)), values[i]);
        for (const float u : {0.25f, 0.5f, 0.75f}) {
            EXPECT_FLOAT_EQ(track->evaluate(static_cast<float>(i) + u),
                            splineReference(values, i, u))
                << "segment " << i << " u " << u;
        }
    }
    // First segment: p0 is the last key (3), last segment: p3 is the first (1).
    EXPECT_FLOAT_EQ(track->evaluate(0.5f),
                    (5.0f - 3.0f) * 0.5f + (2.0f - -9.0f) * 0.25f + (-9.0f) * 0.125f + 1.0f);
    EXPECT_EQ(track->interpolation, kInterpolationSpline);
}

// Halfway between 0 and -3 is -1.5, which must become -1; rounding down would give -2.
TEST(Keytrack, IntegerTracksTruncateTowardZero) {
    struct Case {
        int a;
        int b;
        int expected;
    } cases[] = {{0, 3, 1}, {3, 0, 1}, {0, -3, -1}, {-3, 0, -1}, {0, 5, 2}};
    for (const Case& c : cases) {
        auto track =
            makeTrack<KeytrackInt>(kInterpolationLinear, {0.0f, 1.0f, 2.0f}, {c.a, c.b, c.a});
        EXPECT_EQ(track->evaluate(0.5f), c.expected) << c.a << " -> " << c.b;
    }
    auto square = makeTrack<KeytrackInt>(kInterpolationSquare, {0.0f, 1.0f}, {7, -9});
    EXPECT_EQ(square->evaluate(0.9f), 7);
    auto cosinus = makeTrack<KeytrackInt>(kInterpolationCosinus, {0.0f, 1.0f, 2.0f}, {0, 100, 0});
    EXPECT_EQ(cosinus->evaluate(0.25f), 14);  // 14.64 truncated
}

TEST(Keytrack, TimesBeforeTheFirstKeyExtrapolateBackwards) {
    // First key at 2, period 10.
    auto linear = makeTrack<KeytrackFloat>(kInterpolationLinear, {2.0f, 10.0f}, {0.0f, 80.0f});
    // The first segment is 8 long, so time 1 gives u = (1 - 2) / 8 = -0.125 and -0.125 * 80 = -10.
    // Time -9 folds to 1 and gives the same.
    EXPECT_FLOAT_EQ(linear->evaluate(1.0f), -10.0f);  // u = -0.125
    EXPECT_FLOAT_EQ(linear->evaluate(-9.0f), -10.0f);
    EXPECT_EQ(linear->lastIndex, 0);

    const std::vector<float> values = {0.0f, 4.0f, 8.0f, 2.0f};
    auto spline = makeTrack<KeytrackFloat>(kInterpolationSpline, {2.0f, 4.0f, 6.0f, 10.0f}, values);
    // The first segment is 2 long here, so time 1 lies at u = -0.5 and the cubic is continued
    // backwards.
    EXPECT_FLOAT_EQ(spline->evaluate(1.0f), splineReference(values, 0, -0.5f));
}

TEST(Keytrack, OneKeyTracksHoldTheirValueAtEveryTime) {
    auto track = makeConstantTrack<KeytrackVector3>(TrackVector3{1.0f, -2.0f, 3.0f});
    for (const float t : {0.0f, -5.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(track->evaluate(t), (TrackVector3{1.0f, -2.0f, 3.0f}));
    }
    // One key is answered before anything else happens: the spline is not switched to linear and
    // no segment is remembered.
    EXPECT_EQ(track->interpolation, kInterpolationSpline);
    EXPECT_EQ(track->lastIndex, -1);
}

TEST(Keytrack, UnknownInterpolationGivesTheFirstValue) {
    // No interpolation has the number 7. A linear track would give 6 at this time.
    auto track = makeTrack<KeytrackFloat>(7, {0.0f, 1.0f}, {3.0f, 9.0f});
    EXPECT_FLOAT_EQ(track->evaluate(0.5f), 3.0f);
}

TEST(Keytrack, VectorTracksInterpolateEachComponent) {
    auto sprite = makeTrack<KeytrackSprite>(
        kInterpolationLinear, {0.0f, 2.0f},
        {SpritePlacement{0.0f, 1.0f, 2.0f, 3.0f}, SpritePlacement{4.0f, -1.0f, 2.0f, 5.0f}});
    // u is 0.5 / 2 = 0.25, applied to each component separately: 0 to 4 gives 1, and 1 to -1 gives
    // 0.5.
    EXPECT_EQ(sprite->evaluate(0.5f), (SpritePlacement{1.0f, 0.5f, 2.0f, 3.5f}));
    auto vector2 = makeTrack<KeytrackVector2>(
        kInterpolationLinear, {0.0f, 2.0f}, {TrackVector2{0.0f, 10.0f}, TrackVector2{2.0f, 0.0f}});
    EXPECT_EQ(vector2->evaluate(1.0f), (TrackVector2{1.0f, 5.0f}));
}

TEST(Keytrack, NonFiniteAndHugeTimesEndWithFiniteValues) {
    // The period is only 0.002, so 1e7 is about 5e9 periods, more than a 32-bit int can count.
    // Results must still lie between the key values, and NaN gives the first one.
    auto track = makeTrack<KeytrackInt>(kInterpolationLinear, {0.0f, 0.001f, 0.002f}, {0, 1000, 0});
    const float times[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           3e38f,
                           -3e38f,
                           1e7f};
    for (const float t : times) {
        const int v = track->evaluate(t);
        EXPECT_GE(v, 0) << t;
        EXPECT_LE(v, 1000) << t;
    }
    EXPECT_EQ(track->evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Keytrack, ZeroLengthFirstSegmentHoldsItsFirstKey) {
    auto track =
        makeTrack<KeytrackFloat>(kInterpolationLinear, {2.0f, 2.0f, 10.0f}, {1.0f, 5.0f, 9.0f});
    // Time 1 falls into the segment between the two keys at 2, whose length is zero, so there is
    // no fraction to compute and the first value holds. Time 2 already belongs to the next
    // segment.
    EXPECT_FLOAT_EQ(track->evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(track->evaluate(2.0f), 5.0f);
    EXPECT_FLOAT_EQ(track->evaluate(6.0f), 7.0f);
}

TEST(Keytrack, SegmentCacheNeverChangesAResult) {
    const std::vector<float> times = {0.0f, 0.5f, 1.5f, 1.75f, 3.0f, 4.0f};
    const std::vector<float> values = {0.0f, 2.0f, -1.0f, 4.0f, 3.0f, 1.0f};
    for (const int kind : {kInterpolationSquare, kInterpolationLinear, kInterpolationSpline,
                           kInterpolationCosinus}) {
        auto cached = makeTrack<KeytrackFloat>(kind, times, values);
        // Seeding with the kind makes each run use the same jumps.
        std::mt19937 random(kind);
        std::uniform_real_distribution<float> jump(-6.0f, 10.0f);
        float t = 0.0f;
        for (int step = 0; step < 400; ++step) {
            // Mostly forward steps with a jump back now and then.
            t = step % 37 == 0 ? jump(random) : t + 0.07f;
            auto fresh = makeTrack<KeytrackFloat>(kind, times, values);
            // `fresh` has no remembered segment, so any influence of the cache shows as a
            // difference. The comparison is exact because both must do the same arithmetic.
            ASSERT_EQ(cached->evaluate(t), fresh->evaluate(t)) << "kind " << kind << " t " << t;
        }
    }
}

TEST(Keytrack, FindSegmentStaysInsideTheKeys) {
    // The calls below share this track and its memory of the last segment, so their order matters:
    // the step from 2.0 back to 0.2 is what forces a new scan.
    auto track = makeTrack<KeytrackFloat>(kInterpolationLinear, {0.0f, 1.0f, 2.0f}, {0, 1, 2});
    EXPECT_EQ(track->findSegment(0.5f), 0);
    EXPECT_EQ(track->findSegment(1.5f), 1);
    EXPECT_EQ(track->findSegment(2.0f), 1);  // at or past the period: the last segment
    EXPECT_EQ(track->findSegment(0.2f), 0);  // back in time: scan from key 0
    EXPECT_FLOAT_EQ(track->segmentFraction(1, 1.25f), 0.25f);
}

TEST(Keytrack, SetSingleKeyRewritesWithoutLosingCapacity) {
    auto track = makeTrack<KeytrackFloat>(kInterpolationSpline, {0.0f, 1.0f, 2.0f, 3.0f},
                                          {0.0f, 1.0f, 2.0f, 3.0f});
    // This leaves a late segment in the cache, which no longer exists once the track has one key.
    track->evaluate(2.5f);
    track->setSingleKey(42.0f);
    EXPECT_EQ(track->keyCount, 1);
    // The storage for four keys stays although only one is in use.
    EXPECT_EQ(track->capacity(), 4);
    EXPECT_EQ(track->interpolation, kInterpolationSquare);
    EXPECT_FLOAT_EQ(track->evaluate(2.5f), 42.0f);
    EXPECT_FLOAT_EQ(track->evaluate(-1.0f), 42.0f);
}

}  // namespace
}  // namespace halvane
