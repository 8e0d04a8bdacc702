// The offline renderer on the bundled demo at 25 fps, as a user runs it:
// without output (the frames alone), with PNG files on every core, on two
// cores, and the way it ran before the encoder threads (one thread, libpng's
// default level). Each run reports how many times faster than real time it
// is (the demo lasts 84.6 s).
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr double kDemoSeconds = 2115 / 25.0;

void renderDemo(benchmark::State& state, const std::string& options, const std::string& prefix) {
    const fs::path build = HALVANE_BINARY_DIR;
    const fs::path out = fs::temp_directory_path() / "halvane-render-bench";
    for (auto _ : state) {
        fs::remove_all(out);
        const std::string command = prefix + "'" + (build / "bin" / "halvane-render").string() +
                                    "' --fps 25 " + options + " '" + (build / "demo").string() +
                                    "' >/dev/null 2>&1";
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("halvane-render failed");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["x_real_time"] = kDemoSeconds / seconds;
    }
    fs::remove_all(out);
}

const std::string kOut =
    "--out '" + (fs::temp_directory_path() / "halvane-render-bench").string() + "'";

void BM_FramesOnly(benchmark::State& state) {
    renderDemo(state, "", "");
}
void BM_PngAllCores(benchmark::State& state) {
    renderDemo(state, kOut, "");
}
void BM_PngTwoCores(benchmark::State& state) {
    renderDemo(state, kOut, "taskset -c 0,1 ");
}
void BM_PngOneThreadDefaultLevel(benchmark::State& state) {
    renderDemo(state, kOut + " --threads 1 --png-level 6", "taskset -c 0,1 ");
}

BENCHMARK(BM_FramesOnly)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngAllCores)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngTwoCores)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngOneThreadDefaultLevel)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
