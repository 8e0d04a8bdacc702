// Keyframe track evaluation at steadily increasing times (the per-frame path
// of every component) beside two peers that find the segment without the
// cached position: a binary search (std::upper_bound) and a scan from key 0.
// The table at the end gives nanoseconds per evaluation and our speed-up.

#include <benchmark/benchmark.h>

#include "RunTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "resources/Keytrack.h"

namespace {

using halvane::KeytrackFloat;

constexpr int kKeys = 64;
constexpr float kKeySpacing = 0.5f;
constexpr float kFrameStep = 1.0f / 60.0f;

std::unique_ptr<KeytrackFloat> makeTrack(int interpolation) {
    auto track = std::make_unique<KeytrackFloat>(kKeys, interpolation);
    for (int i = 0; i < kKeys; ++i) {
        track->times[i] = static_cast<float>(i) * kKeySpacing;
        track->values[i] = std::sin(static_cast<float>(i) * 0.7f) * 100.0f;
    }
    return track;
}

float spline(const float* v, int n, int i, float u) {
    const float p0 = v[i == 0 ? n - 1 : i - 1];
    const float p1 = v[i];
    const float p2 = v[i + 1];
    const float p3 = v[i + 1 >= n - 1 ? 0 : i + 2];
    const float d = p0 - p1;
    const float e = p3 - p2 - d;
    return (p2 - p0) * u + (d - e) * (u * u) + e * (u * u * u) + p1;
}

float fold(float t, float period) {
    t = std::fmod(t, period);
    return t < 0.0f ? t + period : t;
}

// Peer: fold with fmod, binary search for the segment.
float evaluateBinarySearch(const KeytrackFloat& track, float t) {
    const float* times = track.times.get();
    const int n = track.keyCount;
    t = fold(t, times[n - 1]);
    const int i = static_cast<int>(std::upper_bound(times, times + n, t) - times) - 1;
    const float u = (t - times[i]) / (times[i + 1] - times[i]);
    return spline(track.values.get(), n, i, u);
}

// Peer: fold with fmod, scan from the first key every time.
float evaluateScan(const KeytrackFloat& track, float t) {
    const float* times = track.times.get();
    const int n = track.keyCount;
    t = fold(t, times[n - 1]);
    int i = 0;
    while (i < n - 2 && t >= times[i + 1]) {
        ++i;
    }
    const float u = (t - times[i]) / (times[i + 1] - times[i]);
    return spline(track.values.get(), n, i, u);
}

template <typename Evaluate>
void run(benchmark::State& state, int interpolation, Evaluate evaluate) {
    auto track = makeTrack(interpolation);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(*track, t));
        t += kFrameStep;
        // Keep the time in a range where float steps stay exact enough to
        // cover every segment, as a demo's minutes do.
        if (t > 600.0f) {
            t = 0.0f;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SplineEvaluate(benchmark::State& state) {
    run(state, halvane::kInterpolationSpline,
        [](KeytrackFloat& track, float t) { return track.evaluate(t); });
}
void BM_SplineBinarySearch(benchmark::State& state) {
    run(state, halvane::kInterpolationSpline,
        [](KeytrackFloat& track, float t) { return evaluateBinarySearch(track, t); });
}
void BM_SplineScanFromStart(benchmark::State& state) {
    run(state, halvane::kInterpolationSpline,
        [](KeytrackFloat& track, float t) { return evaluateScan(track, t); });
}
void BM_LinearEvaluate(benchmark::State& state) {
    run(state, halvane::kInterpolationLinear,
        [](KeytrackFloat& track, float t) { return track.evaluate(t); });
}
void BM_CosinusEvaluate(benchmark::State& state) {
    run(state, halvane::kInterpolationCosinus,
        [](KeytrackFloat& track, float t) { return track.evaluate(t); });
}

BENCHMARK(BM_SplineEvaluate);
BENCHMARK(BM_SplineBinarySearch);
BENCHMARK(BM_SplineScanFromStart);
BENCHMARK(BM_LinearEvaluate);
BENCHMARK(BM_CosinusEvaluate);

// Prints nanoseconds per evaluation and the ratio table.
class RatioReporter : public halvane::bench::RunTimes {
public:
    void printTable() const {
        const auto at = [this](const char* name) { return seconds(name) * 1e9; };
        const double ours = at("BM_SplineEvaluate");
        std::printf("\n64-key spline track, time +1/60 s per evaluation, one core\n");
        std::printf("%-26s %10s %16s\n", "evaluation", "ns", "ours faster by");
        const char* rows[] = {"BM_SplineEvaluate", "BM_SplineBinarySearch",
                              "BM_SplineScanFromStart", "BM_LinearEvaluate", "BM_CosinusEvaluate"};
        for (const char* row : rows) {
            const double ns = at(row);
            std::printf("%-26s %10.2f %15.2fx\n", row, ns, ours > 0.0 ? ns / ours : 0.0);
        }
        std::printf("target: BM_SplineEvaluate below 20 ns (%s)\n",
                    ours > 0.0 && ours < 20.0 ? "met" : "NOT met");
    }
};

}  // namespace

int main(int argc, char** argv) {
    return halvane::bench::runWithTable<RatioReporter>(argc, argv);
}
