// The per-frame palette, film, combination and depth components on a
// 640 x 480 frame, each built from a script line and run as the timeline runs
// it, beside a plain memcpy of the frame and the scalar forms of the
// combination and the palette blend. The pictures are smooth, as demo pictures are (a plasma lit by
// a halo, a depth ramp with an unfogged band); the combination also runs on noise, its worst case
// for the table lookups. After the usual output a table gives the time per frame, the ratio to
// memcpy and, where there is one, the ratio to the scalar form.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "FrameBench.h"
#include "RunTimes.h"
#include "ScriptStage.h"
#include "components/LayerKernelsScalar.h"
#include "components/LutBuilders.h"
#include "components/PaletteKernelsScalar.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Zbuffer.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"

namespace {

using namespace halvane;
using halvane::bench::loopFrames;

constexpr int kW = 640;
constexpr int kH = 480;
constexpr int kN = kW * kH;
constexpr int kFilmFrames = 4;

// Layers, palettes and tables set up once; components are created from script
// lines against them.
struct Stage : halvane::bench::ScriptStage {
    Layer32bpp* screen = nullptr;
    Layer32bpp* picture = nullptr;
    Layer32bpp* lut = nullptr;
    Layer8bpp* indices = nullptr;
    Layer8bpp* light = nullptr;
    Layer8bpp* noiseIndices = nullptr;
    Layer8bpp* noiseLight = nullptr;
    Zbuffer* depth = nullptr;
    Palette* a = nullptr;
    Palette* b = nullptr;
    Palette* blended = nullptr;

    Stage() : ScriptStage("halvane_palettes_bench") {
        std::uint32_t seed = 7;
        screen = add32("screen", kW, kH, seed);
        picture = add32("picture", kW, kH, seed);
        add32("film", kW, kH * kFilmFrames, seed);
        lut = add32("lut", 256, 256, seed);
        noiseIndices = add8("noiseIndices", kW, kH, seed);
        noiseLight = add8("noiseLight", kW, kH, seed);
        indices = add8("indices", kW, kH, seed);
        light = add8("light", kW, kH, seed);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const int i = y * kW + x;
                indices->pixels8()[i] = static_cast<std::uint8_t>(
                    (std::sin(x * 0.03) + std::sin(y * 0.05 + x * 0.01) + 2.0) * 63.0);
                light->pixels8()[i] = static_cast<std::uint8_t>(
                    std::fmax(0.0, 255.0 - std::hypot(x - kW / 2, y - kH / 2) * 0.8));
            }
        }
        add8("film8", kW, kH * kFilmFrames, seed);
        a = addPalette("a", seed);
        b = addPalette("b", seed);
        blended = addPalette("blended", seed);
        auto zbuffer = std::make_unique<Zbuffer>(kW, kH);
        // Depth growing down the screen through every fog level, with an
        // unfogged band (bit 16 set) across the middle.
        for (int y = 0; y < kH; ++y) {
            const std::uint32_t z = static_cast<std::uint32_t>(y) * 0xFFFF / kH;
            const std::uint32_t band = (y >= 200 && y < 280) ? 0x00010000u : 0u;
            for (int x = 0; x < kW; ++x) {
                zbuffer->buffer.pixels32()[y * kW + x] = z | band;
            }
        }
        depth = zbuffer.get();
        Repository::instance().add(std::make_unique<ZbufferSymbol>(std::move(zbuffer)), "depth");
        Repository::instance().add(std::make_unique<ColorSymbol>(Color{0x00808080}), "fog");
        buildShadingLut(lut->pixels32(), *a, 0x00000000, 0x00FFFFFF);
    }
};

Stage& stage() {
    static Stage* s = new Stage();
    return *s;
}

void component(benchmark::State& state, const char* line) {
    auto c = stage().create(line);
    halvane::bench::runFrames(state, *c);
    state.SetItemsProcessed(state.iterations());
}

// Peers.
void BM_Memcpy(benchmark::State& state) {
    Stage& s = stage();
    loopFrames(state, [&] { std::memcpy(s.screen->pixels32(), s.picture->pixels32(), kN * 4); });
}
void BM_ScalarCombination(benchmark::State& state) {
    Stage& s = stage();
    loopFrames(state, [&] {
        scalar::combineThroughLut(s.screen->pixels32(), s.indices->pixels8(), s.light->pixels8(),
                                  s.lut->pixels32(), kN);
    });
}
void BM_ScalarPaletteBlend(benchmark::State& state) {
    Stage& s = stage();
    float f = 0.0f;
    loopFrames(state, [&] {
        scalar::blendPaletteEntries(*s.blended, *s.a, *s.b, f);
        f = f < 1.0f ? f + 0.01f : 0.0f;
    });
}

// Components.
void BM_Combination(benchmark::State& state) {
    component(state, "combination32bpp screen indices light lut");
}
void BM_CombinationNoise(benchmark::State& state) {
    component(state, "combination32bpp screen noiseIndices noiseLight lut");
}
void BM_Fog(benchmark::State& state) {
    component(state, "fogZbuffer32bpp screen screen depth fog");
}
void BM_PlayVideo(benchmark::State& state) {
    component(state, "playVideo32bpp screen film 4 constInt 3 constInt 32");
}
void BM_PlayVideoGlenz(benchmark::State& state) {
    component(state, "playVideo32bpp screen film 4 constInt 1 constInt 16");
}
void BM_PlayBitmapVideo(benchmark::State& state) {
    component(state, "playBitmapVideo32bpp screen film8 a 4 constInt 2");
}
void BM_PaletteBlend(benchmark::State& state) {
    component(state, "blendPalette blended a b constFloat 0.37");
}
void BM_RotatePalette(benchmark::State& state) {
    component(state, "rotatePalette blended a constInt 77");
}
void BM_UpdateZbuffer(benchmark::State& state) {
    component(state, "updateZbuffer depth");
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_ScalarCombination);
BENCHMARK(BM_ScalarPaletteBlend);
BENCHMARK(BM_Combination);
BENCHMARK(BM_CombinationNoise);
BENCHMARK(BM_Fog);
BENCHMARK(BM_PlayVideo);
BENCHMARK(BM_PlayVideoGlenz);
BENCHMARK(BM_PlayBitmapVideo);
BENCHMARK(BM_PaletteBlend);
BENCHMARK(BM_RotatePalette);
BENCHMARK(BM_UpdateZbuffer);

// Prints the time per frame of every run and its ratios.
class RatioReporter : public halvane::bench::RunTimes {
public:
    void printTable() const {
        const double memcpyUs = at("BM_Memcpy");
        struct Row {
            const char* name;
            const char* peer;  // the scalar kernel, if any
        };
        const Row rows[] = {
            {"BM_Combination", "BM_ScalarCombination"},
            {"BM_CombinationNoise", nullptr},
            {"BM_Fog", nullptr},
            {"BM_PlayVideo", nullptr},
            {"BM_PlayVideoGlenz", nullptr},
            {"BM_PlayBitmapVideo", nullptr},
            {"BM_PaletteBlend", "BM_ScalarPaletteBlend"},
            {"BM_RotatePalette", nullptr},
            {"BM_UpdateZbuffer", nullptr},
        };
        std::printf("\n640 x 480 frame, one core; memcpy of the frame: %.1f us\n", memcpyUs);
        std::printf("%-20s %10s %10s %11s %14s\n", "component", "us/frame", "fps", "/ memcpy",
                    "/ scalar");
        for (const Row& row : rows) {
            const double us = at(row.name);
            const double fps = us > 0.0 ? 1e6 / us : 0.0;
            std::printf("%-20s %10.2f %10.0f %10.3fx", row.name, us, fps,
                        memcpyUs > 0.0 ? us / memcpyUs : 0.0);
            if (row.peer != nullptr && at(row.peer) > 0.0) {
                std::printf(" %13.2fx (%s)", us / at(row.peer), row.peer);
            }
            std::printf("\n");
        }
    }

private:
    // Microseconds per frame of the named run.
    double at(const char* name) const { return seconds(name) * 1e6; }
};

}  // namespace

int main(int argc, char** argv) {
    return halvane::bench::runWithTable<RatioReporter>(argc, argv);
}
