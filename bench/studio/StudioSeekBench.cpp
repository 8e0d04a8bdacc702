// Seeks of the studio on a generated five-minute demo: plain (a new run whose
// first frame is at the target: load time plus one frame) and exact (every
// frame from the start at 50 fps), and the overlay's own cost per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "studio/Studio.h"
#include "studio/StudioHost.h"

namespace {

namespace fs = std::filesystem;
using namespace halvane::studio;

class StepClock final : public WallClock {
public:
    double now() override { return now_; }
    void sleep(double s) override { now_ += s; }
    double now_ = 0.0;
};

// Shows `frames` frames (toggling the overlay first when asked), then quits.
class CountingScreen final : public StudioScreen {
public:
    CountingScreen(StepClock& clock, int frames, bool overlay)
        : clock_(clock), frames_(frames), overlay_(overlay) {}
    void show(const std::uint32_t*, int, int) override {
        ++shown;
        clock_.now_ += 0.02;
    }
    bool poll(StudioEvent& event) override {
        if (overlay_) {
            overlay_ = false;
            event = StudioEvent{StudioEvent::Kind::kKey, kKeyTab};
            return true;
        }
        if (shown >= frames_) {
            event = StudioEvent{StudioEvent::Kind::kQuit};
            return true;
        }
        return false;
    }
    void toggleFullscreen() override {}
    void close() override {}
    int shown = 0;

private:
    StepClock& clock_;
    int frames_;
    bool overlay_;
};

// 300 s in 60 sections of 5 s: each a fill, a blend and a sprite on a
// moving track, read section by section behind waits.
const fs::path& demoDir() {
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("halvane-studio-bench-" + std::to_string(getpid()));
        fs::create_directories(d);
        std::ofstream(d / "config.txt") << "320\n200\n200\n0\n64\n8\nNOSOUND\n";
        std::ofstream(d / "move.txt") << "linear 2 1.0\n-1 -1 1 1 0\n1 1 1 1 5\n";
        std::ofstream main(d / "main.txt");
        main << "add black Color 0 0 0 0\nadd white Color 0 255 255 255\n"
                "add font Layer32bpp police.pcx\nadd move KeytrackSprite move.txt\n";
        for (int s = 0; s < 60; ++s) {
            const int b = s * 5;
            main << "fillColor32bpp screen black constInt 32\n"
                 << b << " " << b + 5 << " 0 1 0\n"
                 << "fillColor32bpp screen white constInt " << 1 + s % 31 << "\n"
                 << b << " " << b + 5 << " 0 1 1\n"
                 << "spriteKeytrack32bpp screen font move constInt 32\n"
                 << b << " " << b + 5 << " 0 1 2\n"
                 << "wait " << b + 4 << "\n";
        }
        main << "wait 300\nendDemo\n";
        fs::copy_file(fs::path(HALVANE_BINARY_DIR) / "fixtures" / "police.pcx", d / "police.pcx",
                      fs::copy_options::overwrite_existing);
        return d;
    }();
    return dir;
}

void runSession(double at, bool exact, int frames, bool overlay, double* overlayShare = nullptr) {
    StepClock clock;
    CountingScreen screen(clock, frames, overlay);
    StudioSettings settings;
    settings.sound = false;
    StudioHost host(screen, clock, settings);
    runStudio(host, RunPlan{at, exact});
    if (overlayShare != nullptr) {
        *overlayShare = host.overlaySeconds();
    }
}

void Seek(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    fs::current_path(demoDir());
    const double at = static_cast<double>(state.range(0));
    const bool exact = state.range(1) != 0;
    for (auto _ : state) {
        runSession(at, exact, 1, false);
    }
    if (exact) {
        // Demo seconds replayed per second of wall time.
        state.counters["x_real_time"] =
            benchmark::Counter(at, benchmark::Counter::kIsIterationInvariantRate);
    }
    fs::current_path(previous);
}
BENCHMARK(Seek)
    ->ArgsProduct({{0, 60, 150, 290}, {0, 1}})
    ->ArgNames({"at", "exact"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 100 frames at 150 s with and without the overlay; the counter is the
// overlay's cost per frame relative to the frame without it.
void Overlay(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    fs::current_path(demoDir());
    const bool overlay = state.range(0) != 0;
    double overlaySeconds = 0.0;
    for (auto _ : state) {
        runSession(150.0, false, 100, overlay, &overlaySeconds);
    }
    state.counters["overlay_us"] = overlaySeconds * 1e6;
    fs::current_path(previous);
}
BENCHMARK(Overlay)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("overlay")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
