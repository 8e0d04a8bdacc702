#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include "resources/KeyValues.h"

namespace halvane {

// Interpolation kinds of a keyframe track (token2interpolation).
inline constexpr int kInterpolationSquare = 0;
inline constexpr int kInterpolationLinear = 1;
inline constexpr int kInterpolationSpline = 2;
inline constexpr int kInterpolationCosinus = 3;

namespace keytrack_detail {

// How one value type interpolates: the work type the arithmetic runs in and
// the conversions in and out. Float values work in 32-bit floats.
template <typename Value>
struct Arithmetic {
    using Work = Value;
    using Scalar = float;
    static Work in(const Value& v) { return v; }
    static Value out(const Work& w) { return w; }
    static Scalar cosinusWeight(float u) { return (1.0f - std::cos(u * 3.14159f)) * 0.5f; }
};

// Integer tracks interpolate in double and truncate toward zero; the result
// saturates at the int range (an extrapolation before the first key can leave
// it), and a NaN gives 0.
template <>
struct Arithmetic<int> {
    using Work = double;
    using Scalar = double;
    static Work in(int v) { return v; }
    static int out(double w) {
        if (!(w > static_cast<double>(INT_MIN))) {
            return w != w ? 0 : INT_MIN;
        }
        if (w >= static_cast<double>(INT_MAX)) {
            return INT_MAX;
        }
        return static_cast<int>(w);
    }
    static Scalar cosinusWeight(float u) { return (1.0 - std::cos(u * 3.14159)) * 0.5; }
};

}  // namespace keytrack_detail

// A keyframe track: keyCount keys (time, value) with one interpolation kind,
// repeating with the period times[keyCount - 1]. Evaluation folds the time
// into [0, period), finds the segment from the cached position (one or two
// comparisons for time that moves forward) and interpolates; it never
// allocates.
template <typename Value>
class Keytrack {
public:
    using ValueType = Value;

    // keyCount keys (at least 1) with zero values and times.
    explicit Keytrack(int keyCount, int interpolation = kInterpolationLinear)
        : keyCount(keyCount < 1 ? 1 : keyCount),
          values(new Value[this->keyCount]()),
          times(new float[this->keyCount]()),
          interpolation(interpolation),
          capacity_(this->keyCount) {}
    virtual ~Keytrack() = default;
    Keytrack(const Keytrack&) = delete;
    Keytrack& operator=(const Keytrack&) = delete;

    // The value at local time t (seconds).
    Value evaluate(float t) {
        using A = keytrack_detail::Arithmetic<Value>;
        if (keyCount <= 1 || static_cast<unsigned>(interpolation) > 3u) {
            return values[0];
        }
        const float folded = fold(t);
        const int i = findSegment(folded);
        const Value& a = values[i];
        if (interpolation == kInterpolationSquare) {
            return a;
        }
        const auto u = static_cast<typename A::Scalar>(segmentFraction(i, folded));
        const auto wa = A::in(a);
        const auto wb = A::in(values[i + 1]);
        if (interpolation == kInterpolationSpline) {
            if (keyCount >= 4) {
                // Neighbours wrap around the ends of the key list, matching
                // the periodic fold.
                const auto p0 = A::in(values[i == 0 ? keyCount - 1 : i - 1]);
                const auto p3 = A::in(values[i + 1 >= keyCount - 1 ? 0 : i + 2]);
                const auto d = p0 - wa;
                const auto e = p3 - wb - d;
                return A::out((wb - p0) * u + (d - e) * (u * u) + e * (u * u * u) + wa);
            }
            // Too few keys for the cubic: this track is linear from now on.
            interpolation = kInterpolationLinear;
        }
        if (interpolation == kInterpolationCosinus) {
            return A::out(wa + (wb - wa) * A::cosinusWeight(static_cast<float>(u)));
        }
        return A::out(wa + (wb - wa) * u);
    }

    // t folded into [0, period): whole periods are added or taken away. A
    // time far outside the period is reduced with fmod first, so the loops
    // stay short even where subtracting the period no longer changes t; a
    // NaN or infinite time folds to 0.
    float fold(float t) const {
        const float period = times[keyCount - 1];
        if (!(period > 0.0f) || !std::isfinite(t)) {
            return 0.0f;
        }
        if (t < 0.0f || t >= period) {
            if (std::fabs(t) > period * kDirectFoldPeriods) {
                t = std::fmod(t, period);
            }
            while (t < 0.0f) {
                t += period;
            }
            while (t >= period) {
                t -= period;
            }
        }
        return t;
    }

    // The segment i (keys i and i + 1) that holds the folded time; scans on
    // from the last segment when time has not moved back, else from key 0.
    // The result is at most keyCount - 2 (0 for a one-key track).
    int findSegment(float foldedTime) {
        const int last = keyCount - 2;
        int i = (foldedTime >= lastTime && lastIndex >= 0 && lastIndex <= last) ? lastIndex : 0;
        while (i <= last && foldedTime >= times[i + 1]) {
            ++i;
        }
        if (i > last) {
            i = last < 0 ? 0 : last;
        }
        lastTime = foldedTime;
        lastIndex = i;
        return i;
    }

    // Position of the folded time in segment i: 0 at key i, 1 at key i + 1,
    // below 0 before the first key. A segment of zero length gives 0.
    float segmentFraction(int i, float foldedTime) const {
        if (i + 1 >= keyCount) {
            return 0.0f;
        }
        const float length = times[i + 1] - times[i];
        if (!(length > 0.0f)) {
            return 0.0f;
        }
        return (foldedTime - times[i]) / length;
    }

    // Rewrites the track to exactly one key (time 0, square) holding v,
    // without allocating: the key arrays keep their size.
    void setSingleKey(const Value& v) {
        keyCount = 1;
        values[0] = v;
        times[0] = 0.0f;
        interpolation = kInterpolationSquare;
        resetCache();
    }

    void resetCache() {
        lastTime = -1.0f;
        lastIndex = -1;
    }

    // Number of keys the arrays hold (keyCount never exceeds it).
    int capacity() const { return capacity_; }

    int keyCount;
    std::unique_ptr<Value[]> values;
    std::unique_ptr<float[]> times;
    int interpolation;
    float lastTime = -1.0f;
    int lastIndex = -1;

private:
    // Beyond this many periods from [0, period) the fold uses fmod.
    static constexpr float kDirectFoldPeriods = 1024.0f;

    int capacity_;
};

class KeytrackInt final : public Keytrack<int> {
public:
    using Keytrack::Keytrack;
};

class KeytrackFloat final : public Keytrack<float> {
public:
    using Keytrack::Keytrack;
};

class KeytrackVector2 final : public Keytrack<TrackVector2> {
public:
    using Keytrack::Keytrack;
};

class KeytrackVector3 final : public Keytrack<TrackVector3> {
public:
    using Keytrack::Keytrack;
};

class KeytrackSprite final : public Keytrack<SpritePlacement> {
public:
    using Keytrack::Keytrack;
};

// A one-key track holding v (time 0, spline, fresh cache): the form of the
// inline constants, which evaluate to v at every time.
template <typename Track>
std::unique_ptr<Track> makeConstantTrack(const typename Track::ValueType& v) {
    auto track = std::make_unique<Track>(1, kInterpolationSpline);
    track->values[0] = v;
    track->times[0] = 0.0f;
    return track;
}

}  // namespace halvane
