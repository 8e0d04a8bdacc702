// Loading a halvane-modelgen torus of 16 384 faces from its "asc" and "3d"
// files, beside two floors: reading the file's bytes, and converting every
// number in them with strtof and nothing else. The table at the end gives
// milliseconds per load and our time over each floor.

#include <benchmark/benchmark.h>

#include "RunTimes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ModelWriter.h"
#include "Shapes.h"
#include "base/LogStream.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "scene3d/GenModels.h"

namespace {

namespace fs = std::filesystem;

// 128 x 64 steps: 8 192 vertices, 16 384 faces.
const fs::path& modelDir() {
    // The initializer runs once per process, on the first call, and writes both files; later calls
    // only return the directory. Files left by an earlier run are overwritten.
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / "halvane-model-bench";
        fs::create_directories(d);
        const modelgen::Model torus = modelgen::makeTorus(100.0f, 30.0f, 128, 64);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(d / "torus.asc", std::ios::binary) << modelgen::writeAsc(torus, "torus");
        std::ofstream(d / "torus.3d", std::ios::binary) << modelgen::write3d(torus);
        return d;
    }();
    return dir;
}

// May trigger the writing of the model files, so the benchmarks call it before their timed loops.
std::string path(const char* name) {
    return (modelDir() / name).string();
}

// A file that cannot be opened gives an empty string, the same result as an empty file.
std::string readAll(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::string bytes;
    if (f == nullptr) {
        return bytes;
    }
    char chunk[1 << 16];
    std::size_t got = 0;
    // Zero bytes ends the loop, both at the end of the file and on a read error; whatever was read
    // until then is returned.
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes.append(chunk, got);
    }
    std::fclose(f);
    return bytes;
}

// Every run of digits (with its sign, point and exponent) through strtof.
float sumNumbers(const std::string& text) {
    // The sum has no meaning as a number. It makes every conversion count towards the result, so
    // none can be optimised away.
    float sum = 0.0f;
    const char* p = text.c_str();
    while (*p != '\0') {
        // A number starts at a digit or a minus. In "a-b 12.5" the letters and the space are
        // stepped over, the lone minus converts to nothing, and 12.5 is added.
        if ((*p >= '0' && *p <= '9') || *p == '-') {
            char* end = nullptr;
            sum += std::strtof(p, &end);
            // When strtof converts nothing, end equals p; moving on by one character keeps the
            // loop from standing still.
            p = end > p ? end : p + 1;
        } else {
            ++p;
        }
    }
    return sum;
}

template <typename Load>
void load(benchmark::State& state, Load loadModel) {
    // Declared outside the loop so that it outlives each mesh loaded with it and its construction
    // is not timed.
    halvane::Material material;
    for (auto _ : state) {
        // The mesh is destroyed at the end of each iteration, so the time includes freeing it as
        // well as loading it.
        std::unique_ptr<halvane::Meshe> mesh = loadModel(&material);
        benchmark::DoNotOptimize(mesh.get());
    }
}

void BM_LoadAsc(benchmark::State& state) {
    const std::string file = path("torus.asc");
    load(state, [&file](halvane::Material* m) { return halvane::GenModels::loadAsc(file, m); });
}
// The same load followed by prepare(), so the difference from BM_LoadAsc is the cost of that step.
void BM_LoadAscPrepared(benchmark::State& state) {
    const std::string file = path("torus.asc");
    load(state, [&file](halvane::Material* m) {
        auto mesh = halvane::GenModels::loadAsc(file, m);
        mesh->prepare();
        return mesh;
    });
}
void BM_Load3d(benchmark::State& state) {
    const std::string file = path("torus.3d");
    load(state, [&file](halvane::Material* m) { return halvane::GenModels::load3d(file, m); });
}

// The file name is a template argument, which must be an array with static storage such as kAsc; a
// string literal is not allowed there.
template <const char* Name>
void readFloor(benchmark::State& state) {
    const std::string file = path(Name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAll(file).size());
    }
}
template <const char* Name>
void numbersFloor(benchmark::State& state) {
    const std::string file = path(Name);
    for (auto _ : state) {
        // The file is read again in each iteration, so this floor contains the byte-reading floor
        // as well.
        benchmark::DoNotOptimize(sumNumbers(readAll(file)));
    }
}

constexpr char kAsc[] = "torus.asc";
constexpr char k3d[] = "torus.3d";

void BM_ReadAscBytes(benchmark::State& state) {
    readFloor<kAsc>(state);
}
void BM_ReadAscNumbers(benchmark::State& state) {
    numbersFloor<kAsc>(state);
}
void BM_Read3dBytes(benchmark::State& state) {
    readFloor<k3d>(state);
}
void BM_Read3dNumbers(benchmark::State& state) {
    numbersFloor<k3d>(state);
}

// The function names become the benchmark names, and printTable() looks times up by the same
// strings; rename both together.
BENCHMARK(BM_LoadAsc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAscPrepared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAscBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAscNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load3d)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read3dBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read3dNumbers)->Unit(benchmark::kMillisecond);

class RatioReporter : public halvane::bench::RunTimes {
public:
    void printTable() const {
        const auto ms = [this](const char* name) { return seconds(name) * 1e3; };
        std::printf("\n16 384-face torus (8 192 vertices), one core\n");
        std::printf("%-20s %10s %14s %14s\n", "load", "ms", "x read bytes", "x strtof all");
        // Each row pairs a loader with the two floors for the same file; both asc loaders share
        // one pair.
        const struct {
            const char* ours;
            const char* bytes;
            const char* numbers;
        } rows[] = {
            {"BM_LoadAsc", "BM_ReadAscBytes", "BM_ReadAscNumbers"},
            {"BM_LoadAscPrepared", "BM_ReadAscBytes", "BM_ReadAscNumbers"},
            {"BM_Load3d", "BM_Read3dBytes", "BM_Read3dNumbers"},
        };
        for (const auto& row : rows) {
            const double ours = ms(row.ours);
            const double bytes = ms(row.bytes);
            const double numbers = ms(row.numbers);
            // A load of 12 ms over a floor of 3 ms prints 4.0x. A floor with no time prints 0.0x
            // instead of dividing by zero.
            std::printf("%-20s %10.2f %13.1fx %13.1fx\n", row.ours, ours,
                        bytes > 0.0 ? ours / bytes : 0.0, numbers > 0.0 ? ours / numbers : 0.0);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    return halvane::bench::runWithTable<RatioReporter>(argc, argv);
}
