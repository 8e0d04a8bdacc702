// The whole playback path (decode, master volume, mixing, conversion to the
// device's 16-bit stereo blocks) beside each decoder library working alone on
// the same file. The table gives the real-time factor of each run (seconds of
// audio produced per second of CPU) and the ratio of our cost to the
// library's own.
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound/AudioDevice.h"
#include "sound/SoundLibrary.h"

namespace {

using halvane::AudioDevice;
using halvane::SoundLibrary;

constexpr int kRate = SoundLibrary::kMixRate;
constexpr int kBlockFrames = 1024;
constexpr int kBlocksPerIteration = 215;  // about 5 s of audio

// Pulls blocks from the mixer the way the SDL callback does, on this thread.
class PullDevice final : public AudioDevice {
public:
    bool open(int, Callback callback, void* user, std::string&) override {
        callback_ = callback;
        user_ = user;
        return true;
    }
    void close() override { callback_ = nullptr; }
    void lock() override {}
    void unlock() override {}
    int queuedFrames() const override { return 0; }
    void pull(std::int16_t* out) { callback_(user_, out, kBlockFrames); }

private:
    Callback callback_ = nullptr;
    void* user_ = nullptr;
};

struct Rig {
    PullDevice* device = nullptr;
    SoundLibrary library;
    Rig() {
        library.setDeviceFactory([this] {
            auto d = std::make_unique<PullDevice>();
            device = d.get();
            return d;
        });
        library.setClockSource([] { return 0.0; });
        library.init(kRate);
    }
};

std::string fixture(const char* name) {
    return std::string(HALVANE_FIXTURES) + "/" + name;
}

// The module files: the generated song, then the shared ones when present.
std::vector<std::string> moduleFiles() {
    std::vector<std::string> files = {fixture("halvane.mod")};
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(HALVANE_SHARED_MODULES, ec)) {
        files.push_back(e.path().string());
    }
    return files;
}

void setAudioRate(benchmark::State& state) {
    state.counters["realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlocksPerIteration * kBlockFrames / kRate,
        benchmark::Counter::kIsRate);
}

void ModuleWholePath(benchmark::State& state, std::string file) {
    Rig rig;
    halvane::SoundSong* song = rig.library.loadSong(file);
    if (song == nullptr) {
        state.SkipWithError("cannot load");
        return;
    }
    rig.library.playSong(song);
    rig.library.setMasterVolume(song, 200);  // the gain runs, as under a fade
    std::vector<std::int16_t> block(kBlockFrames * 2);
    for (auto _ : state) {
        for (int i = 0; i < kBlocksPerIteration; ++i) {
            rig.device->pull(block.data());
        }
        benchmark::DoNotOptimize(block.data());
    }
    setAudioRate(state);
    rig.library.freeSong(song);
}

void ModuleLibraryAlone(benchmark::State& state, std::string file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    openmpt_module* module = openmpt_module_create_from_memory2(
        data.data(), data.size(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) {
        state.SkipWithError("cannot load");
        return;
    }
    openmpt_module_set_repeat_count(module, -1);
    openmpt_module_ctl_set_integer(module, "dither", 0);
    std::vector<std::int16_t> block(kBlockFrames * 2);
    for (auto _ : state) {
        for (int i = 0; i < kBlocksPerIteration; ++i) {
            openmpt_module_read_interleaved_stereo(module, kRate, kBlockFrames, block.data());
        }
        benchmark::DoNotOptimize(block.data());
    }
    setAudioRate(state);
    openmpt_module_destroy(module);
}

void StreamWholePath(benchmark::State& state, std::string file) {
    Rig rig;
    halvane::SoundStream* stream = rig.library.openStream(file);
    if (stream == nullptr) {
        state.SkipWithError("cannot open");
        return;
    }
    rig.library.playStream(stream);
    std::vector<std::int16_t> block(kBlockFrames * 2);
    for (auto _ : state) {
        // The test streams last 20 s: start again before the end.
        if (rig.library.streamTime(stream) > 14000.0) {
            rig.library.setStreamTime(stream, 0);
        }
        for (int i = 0; i < kBlocksPerIteration; ++i) {
            rig.device->pull(block.data());
        }
        benchmark::DoNotOptimize(block.data());
    }
    setAudioRate(state);
    rig.library.closeStream(stream);
}

void StreamLibraryAlone(benchmark::State& state, std::string file) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (sf == nullptr) {
        state.SkipWithError("cannot open");
        return;
    }
    // Source frames per iteration: as many seconds of audio as the whole path.
    const sf_count_t want =
        static_cast<sf_count_t>(kBlocksPerIteration) * kBlockFrames * info.samplerate / kRate;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(kBlockFrames) * info.channels);
    sf_count_t position = 0;
    for (auto _ : state) {
        if (position > static_cast<sf_count_t>(info.samplerate) * 14) {
            sf_seek(sf, 0, SEEK_SET);
            position = 0;
        }
        for (sf_count_t done = 0; done < want;) {
            const sf_count_t n = std::min<sf_count_t>(kBlockFrames, want - done);
            done += sf_readf_short(sf, buffer.data(), n);
        }
        position += want;
        benchmark::DoNotOptimize(buffer.data());
    }
    setAudioRate(state);
    sf_close(sf);
}

// Keeps the CPU time of every run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpu;
    std::map<std::string, double> realtime;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions, the mean stands for the run.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || (aggregate && run.aggregate_name != "mean")) {
                continue;
            }
            const std::string name = run.run_name.str();
            cpu[name] = run.GetAdjustedCPUTime();
            auto it = run.counters.find("realtime");
            if (it != run.counters.end()) {
                realtime[name] = it->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string shortName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

int main(int argc, char** argv) {
    // The pairs run interleaved and repeated, so that a change of load on the
    // machine weighs on both sides of a ratio alike; flags given on the
    // command line come later and win.
    std::vector<char*> args = {argv[0]};
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=3";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.push_back(interleave.data());
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    std::vector<std::pair<std::string, std::string>> pairs;  // ours, peer
    for (const std::string& file : moduleFiles()) {
        const std::string name = shortName(file);
        benchmark::RegisterBenchmark(("module/whole_path/" + name).c_str(), ModuleWholePath, file);
        benchmark::RegisterBenchmark(("module/libopenmpt/" + name).c_str(), ModuleLibraryAlone,
                                     file);
        pairs.emplace_back("module/whole_path/" + name, "module/libopenmpt/" + name);
    }
    for (const char* name : {"tone.ogg", "tone-44k.mp3", "tone.mp3"}) {
        benchmark::RegisterBenchmark((std::string("stream/whole_path/") + name).c_str(),
                                     StreamWholePath, fixture(name));
        benchmark::RegisterBenchmark((std::string("stream/libsndfile/") + name).c_str(),
                                     StreamLibraryAlone, fixture(name));
        pairs.emplace_back(std::string("stream/whole_path/") + name,
                           std::string("stream/libsndfile/") + name);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-42s %12s %12s %8s\n", "file", "ours (x rt)", "peer (x rt)", "ratio");
    for (const auto& [ours, peer] : pairs) {
        if (reporter.cpu.count(ours) == 0 || reporter.cpu.count(peer) == 0) {
            continue;
        }
        std::printf("%-42s %12.1f %12.1f %8.3f\n", ours.c_str(), reporter.realtime[ours],
                    reporter.realtime[peer], reporter.cpu[ours] / reporter.cpu[peer]);
    }
    benchmark::Shutdown();
    return 0;
}
