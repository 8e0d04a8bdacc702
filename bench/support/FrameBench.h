#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "RunTimes.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "script/Component.h"

namespace halvane::bench {

// The frame sizes of the frame benchmarks; a size is known by its index.
struct FrameSize {
    int w, h;
};
inline constexpr FrameSize kFrameSizes[] = {{640, 480}, {1920, 1080}};
inline constexpr int kFrameSizeCount = static_cast<int>(std::size(kFrameSizes));

// "640x480" for size 0.
inline std::string sizeName(int size) {
    return std::to_string(kFrameSizes[size].w) + "x" + std::to_string(kFrameSizes[size].h);
}

// The linear congruential sequence that the frame benchmarks' layers and
// tables are filled from.
inline std::uint32_t nextSeed(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

// Noise from the sequence: 24 bits a pixel, alpha bytes zero.
inline std::unique_ptr<Layer32bpp> noiseLayer32(int w, int h, std::uint32_t seed) {
    auto l = std::make_unique<Layer32bpp>(w, h);
    for (int i = 0; i < w * h; ++i) {
        l->pixels32()[i] = nextSeed(seed) >> 8;
    }
    return l;
}

// Noise from the sequence, cut to `mask` (15: sixteen levels, 0: flat).
inline std::unique_ptr<Layer8bpp> noiseLayer8(int w, int h, std::uint32_t seed, int mask = 255) {
    auto l = std::make_unique<Layer8bpp>(w, h);
    for (int i = 0; i < w * h; ++i) {
        l->pixels8()[i] = static_cast<std::uint8_t>((nextSeed(seed) >> 16) & mask);
    }
    return l;
}

// The peer of every frame: one memcpy of a 32-bit frame of the size.
inline void runMemcpy(benchmark::State& state, int size) {
    const std::size_t n = static_cast<std::size_t>(kFrameSizes[size].w) * kFrameSizes[size].h;
    std::vector<std::uint32_t> a(n, 1), b(n, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), n * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

// Runs the component once per iteration as the timeline does, its time
// advancing 0.02 s a frame; with a period, time runs over [0, period) again
// and again.
inline void runFrames(benchmark::State& state, Component& component, float period = 0.0f) {
    float t = 0.0f;
    for (auto _ : state) {
        component.run(t);
        t += 0.02f;
        if (period > 0.0f && t >= period) {
            t -= period;
        }
        benchmark::ClobberMemory();
    }
}

// Runs the body once per iteration and counts each iteration as one frame,
// for the items-per-second column.
template <typename Body>
void loopFrames(benchmark::State& state, Body body) {
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// A component timed one frame per iteration at every frame size.
struct FrameEntry {
    const char* name;
    // Builds the component for a frame size (see maker in ScriptLine.h).
    std::function<std::unique_ptr<Component>(int)> make;
    // For components whose time must stay in a range: see runFrames.
    float period = 0.0f;
};

// One component per entry and size, built on first use: the benchmark
// library calls a body several times, and every inline constant takes a
// repository slot.
inline Component& componentFor(int size, const FrameEntry& entry) {
    static std::map<std::pair<int, const FrameEntry*>, std::unique_ptr<Component>> built;
    auto& c = built[{size, &entry}];
    if (!c) {
        c = entry.make(size);
    }
    return *c;
}

// Registers the memcpy of the frame and every entry at one size, named
// "memcpy/640x480" and "<entry>/640x480", as printFrameTables reads them.
inline void registerFrameRuns(int size, std::span<const FrameEntry> entries) {
    benchmark::RegisterBenchmark(("memcpy/" + sizeName(size)).c_str(),
                                 [size](benchmark::State& st) { runMemcpy(st, size); });
    for (const FrameEntry& e : entries) {
        benchmark::RegisterBenchmark(
            (std::string(e.name) + "/" + sizeName(size)).c_str(),
            [size, &e](benchmark::State& st) { runFrames(st, componentFor(size, e), e.period); })
            ->Unit(benchmark::kMicrosecond);
    }
}

// Per frame size, the frames per second of memcpy and of every entry that
// ran, with the cost of the entry's frame in memcpys of that frame.
inline void printFrameTables(const RunTimes& times, std::span<const FrameEntry> entries,
                             int nameWidth) {
    for (int s = 0; s < kFrameSizeCount; ++s) {
        const std::string suffix = "/" + sizeName(s);
        const double copy = times.seconds("memcpy" + suffix);
        std::printf("\n%s, one core: frames per second, frame cost in memcpys\n",
                    sizeName(s).c_str());
        std::printf("  %-*s %10.0f fps\n", nameWidth, "memcpy", copy > 0 ? 1.0 / copy : 0.0);
        for (const FrameEntry& e : entries) {
            const double f = times.seconds(e.name + suffix);
            if (f > 0) {
                std::printf("  %-*s %10.0f fps  x%6.2f memcpy\n", nameWidth, e.name, 1.0 / f,
                            copy > 0 ? f / copy : 0.0);
            }
        }
    }
}

}  // namespace halvane::bench
