// The tunnel, grid warper, displacement and zoom feedback effects, one frame
// per iteration, at 640 x 480 and 1920 x 1080, beside a memcpy of the same
// frame in one process, and beside plain loops of one and of two dependent
// table lookups per pixel, the floor of any table fetch. Layers come from a layer memory manager
// whose screen slots fit the frame, as in the player, so the per-frame work layers of the lit
// warpers and the zooms are served by it; their cost alone is timed as "workLayers". After the
// usual output a table gives milliseconds per frame, frames per second and the cost of a frame in
// memcpys of that frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "RunTimes.h"
#include "ScriptLine.h"
#include "base/CpuFeatures.h"
#include "base/LogStream.h"
#include "effects2d/tunnels/TunnelComponents.h"
#include "effects2d/tunnels/TunnelOffsets.h"
#include "effects2d/warpers/Displace.h"
#include "effects2d/warpers/GridWarper.h"
#include "effects2d/warpers/WarperComponents.h"
#include "effects2d/warpers/WarperGrids.h"
#include "io/TextParser.h"
#include "pixels/LayerManager.h"
#include "pixels/OffsetsTable.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"

namespace {

using namespace halvane;
using halvane::bench::FrameEntry;
using halvane::bench::kFrameSizeCount;
using halvane::bench::kFrameSizes;
using halvane::bench::maker;
using halvane::bench::nextSeed;
using halvane::bench::noiseLayer32;
using halvane::bench::noiseLayer8;
using halvane::bench::sizedName;
using halvane::bench::sizeName;

std::unique_ptr<LayerManager> managers[kFrameSizeCount];
// The displacement picture and table of each size, as added to the
// repository.
const Layer32bpp* pictures[kFrameSizeCount];
const Layer32bpp* wobbles[kFrameSizeCount];

// Symbols of one frame size, named with the size index as suffix.
void addSymbols(int s) {
    layerManager = managers[s].get();
    Repository& repo = Repository::instance();
    const int w = kFrameSizes[s].w, h = kFrameSizes[s].h;
    auto name = [s](const char* base) { return sizedName(base, s); };
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(w, h, 1)), name("screen"));
    repo.add(std::make_unique<Layer8bppSymbol>(noiseLayer8(w, h, 2)), name("screen8"));
    // The light of a corridor, as a script would generate it, and light
    // noise, the worst case for the lookup table.
    auto light = std::make_unique<Layer8bpp>(w, h);
    buildCorridorLight(light->pixels8(), w, h, w / 2, h / 2, 8192.0f, 8.0f);
    repo.add(std::make_unique<Layer8bppSymbol>(std::move(light)), name("light"));
    repo.add(std::make_unique<Layer8bppSymbol>(noiseLayer8(w, h, 3)), name("noise"));
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(256, 256, 4)), name("map"));
    repo.add(std::make_unique<Layer8bppSymbol>(noiseLayer8(256, 256, 5)), name("map8"));
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(256, 256, 6)), name("lut"));
    auto picture = noiseLayer32(w, h, 7);
    pictures[s] = picture.get();
    repo.add(std::make_unique<Layer32bppSymbol>(std::move(picture)), name("picture"));
    // A radial table as a script would load it, and a displacement table
    // of gently wobbling absolute indices inside the picture.
    auto radial = std::make_unique<OffsetsTable>(w, h);
    buildTunnelOffsets(radial->pixels32(), w, h, w / 2, h / 2, 1.0f, 4096.0f, 4.0f);
    repo.add(std::make_unique<OffsetsTableSymbol>(std::move(radial)), name("radial"));
    auto wobble = std::make_unique<OffsetsTable>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x + ((y * 5) % 9) - 4, 0, w - 1);
            const int sy = std::clamp(y + ((x * 3) % 7) - 3, 0, h - 1);
            wobble->pixels32()[y * w + x] = static_cast<std::uint32_t>(sy * w + sx);
        }
    }
    wobbles[s] = wobble.get();
    repo.add(std::make_unique<OffsetsTableSymbol>(std::move(wobble)), name("wobble"));
}

const FrameEntry kEntries[] = {
    {"tunnel32bpp", maker<Tunnel32bpp>("tunnel32bpp screen@ map@ radial@ constVector2 40 17")},
    {"tunnel8bpp", maker<Tunnel8bpp>("tunnel8bpp screen8@ map8@ radial@ constVector2 40 17")},
    {"tunnelLighted32bpp",
     maker<TunnelLighted32bpp>(
         "tunnelLighted32bpp screen@ map8@ light@ lut@ radial@ constVector2 40 17")},
    {"tunnelLighted32bpp/noise",
     maker<TunnelLighted32bpp>(
         "tunnelLighted32bpp screen@ map8@ noise@ lut@ radial@ constVector2 40 17")},
    {"multiTunnels32bpp/1",
     maker<MultiTunnels32bpp>("multiTunnels32bpp screen@ map@ constVector2 40 17 1")},
    {"multiTunnels32bpp/3",
     maker<MultiTunnels32bpp>("multiTunnels32bpp screen@ map@ constVector2 40 17 3")},
    {"stylerTunnel32bpp", maker<StylerTunnel32bpp>("stylerTunnel32bpp screen@ map@")},
    {"morvenCouloir32bpp",
     maker<MorvenCouloir32bpp>(
         "morvenCouloir32bpp screen@ map8@ lut@ constFloat 120 constFloat 30")},
    {"rotozoomKeytrack32bpp",
     maker<RotozoomKeytrack32bpp>("rotozoomKeytrack32bpp screen@ map@ constVector2 320 240 "
                                  "constFloat 0.7 constFloat 1500")},
    {"tamselWarper32bpp", maker<TamselWarper32bpp>("tamselWarper32bpp screen@ map@")},
    {"tamselWarperLight32bpp",
     maker<TamselWarperLight32bpp>("tamselWarperLight32bpp screen@ map8@ lut@")},
    {"tamselFloor32bpp", maker<TamselFloor32bpp>("tamselFloor32bpp screen@ map8@ lut@")},
    {"quenbyWarper32bpp", maker<QuenbyWarper32bpp>("quenbyWarper32bpp screen@ map8@ lut@")},
    {"displacement32bpp",
     maker<Displacement32bpp>("displacement32bpp screen@ picture@ wobble@ constVector2 0 0")},
    {"zoom32bpp", maker<Zoom32bpp>("zoom32bpp screen@ constFloat 1.02 constInt 16")},
    {"zoomBlur32bpp",
     maker<ZoomBlur32bpp>("zoomBlur32bpp screen@ constVector2 0 0 constFloat 1.03")},
    {"scaleDownQuad32bpp", maker<ScaleDownQuad32bpp>("scaleDownQuad32bpp screen@ ")},
};

// The size's layer manager serves the component's layers, both when it is
// built and per frame.
void runEffect(benchmark::State& state, int s, const FrameEntry& e) {
    layerManager = managers[s].get();
    halvane::bench::runFrames(state, halvane::bench::componentFor(s, e));
}

// The least any table fetch can cost: a plain loop of one lookup per pixel,
// out[i] = texture[index[i]], over the radial table's indices into a
// 256 x 256 texture, and the same with a second, dependent lookup as the lit
// tunnel needs (out[i] = lut[light[i] * 256 + texture8[index[i]]]).
void runLookupFloor(benchmark::State& state, int s, bool twoLookups) {
    const int w = kFrameSizes[s].w, h = kFrameSizes[s].h;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<std::uint32_t> index(n), out(n), texture(65536), lut(65536);
    std::vector<std::uint8_t> texture8(65536), light(n);
    buildTunnelOffsets(index.data(), w, h, w / 2, h / 2, 1.0f, 4096.0f, 4.0f);
    buildCorridorLight(light.data(), w, h, w / 2, h / 2, 8192.0f, 8.0f);
    std::uint32_t seed = 9;
    for (std::size_t i = 0; i < 65536; ++i) {
        texture[i] = lut[i] = nextSeed(seed) >> 8;
        texture8[i] = static_cast<std::uint8_t>(nextSeed(seed) >> 16);
    }
    for (auto _ : state) {
        if (twoLookups) {
            for (std::size_t i = 0; i < n; ++i) {
                out[i] = lut[(std::uint32_t{light[i]} << 8) | texture8[index[i] & 0xFFFFu]];
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                out[i] = texture[index[i] & 0xFFFFu];
            }
        }
        benchmark::ClobberMemory();
    }
}

// The two 8-bit work layers a lit warper takes and gives back per frame.
void runWorkLayers(benchmark::State& state, int s) {
    layerManager = managers[s].get();
    for (auto _ : state) {
        Layer8bpp light(kFrameSizes[s].w, kFrameSizes[s].h);
        Layer8bpp texels(kFrameSizes[s].w, kFrameSizes[s].h);
        benchmark::DoNotOptimize(light.pixels);
        benchmark::DoNotOptimize(texels.pixels);
    }
}

// The block renderers against their one-pixel-at-a-time reference, on the
// nodes of a 640 x 480 wave grid.
void runGridRender(benchmark::State& state, int kind) {
    static WaveGrid grid(640, 480);
    grid.fillGrid(1.7f);
    static std::vector<std::uint32_t> map(65536, 0x00123456u), out(640 * 480);
    static std::vector<std::uint8_t> map8(65536, 9), out8(640 * 480);
    for (auto _ : state) {
        switch (kind) {
            case 0:
                grid.renderGrid32(out.data(), map.data());
                break;
            case 1:
                scalar::renderGrid32(grid, out.data(), map.data());
                break;
            case 2:
                grid.renderGridLight(out8.data());
                break;
            default:
                scalar::renderGridLight(grid, out8.data());
                break;
        }
        benchmark::ClobberMemory();
    }
}

// The displacement loop with four scalar loads against hardware gathers, on
// the wobble table of the frame size.
void runDisplaceSpan(benchmark::State& state, int s, DisplaceSpan span) {
    const Layer32bpp& picture = *pictures[s];
    const Layer32bpp& wobble = *wobbles[s];
    std::vector<std::uint32_t> out(static_cast<std::size_t>(wobble.pixelCount()));
    for (auto _ : state) {
        displace(out.data(), picture.pixels32(), static_cast<std::uint32_t>(picture.pixelCount()),
                 wobble.pixels32(), 0, wobble.pixelCount(), span);
        benchmark::ClobberMemory();
    }
}

class FrameReporter : public halvane::bench::RunTimes {
public:
    void printTable() const {
        auto time = [&](const std::string& n) { return seconds(n); };
        for (int s = 0; s < kFrameSizeCount; ++s) {
            const std::string suffix = "@" + sizeName(s);
            const double copy = time("memcpy" + suffix);
            std::printf("\n%s, one core: ms per frame, frames per second, cost in memcpys\n",
                        sizeName(s).c_str());
            std::printf("  %-24s %8.3f ms %8.0f fps\n", "memcpy", copy * 1e3,
                        copy > 0 ? 1.0 / copy : 0.0);
            for (const char* floor : {"oneLookup", "twoLookups"}) {
                const double f = time(floor + suffix);
                std::printf("  %-24s %8.3f ms %8.0f fps  x%6.2f memcpy (plain loop)\n", floor,
                            f * 1e3, f > 0 ? 1.0 / f : 0.0, copy > 0 ? f / copy : 0.0);
            }
            for (const FrameEntry& e : kEntries) {
                const double f = time(e.name + suffix);
                if (f > 0) {
                    std::printf("  %-24s %8.3f ms %8.0f fps  x%6.2f memcpy\n", e.name, f * 1e3,
                                1.0 / f, copy > 0 ? f / copy : 0.0);
                }
            }
            const double work = time("workLayers" + suffix);
            std::printf("  %-24s %8.3f us (two 8-bit work layers taken and given back)\n",
                        "workLayers", work * 1e6);
            const double loads = time("displace/sse2" + suffix);
            const double gathers = time("displace/avx2" + suffix);
            if (gathers > 0) {
                std::printf("  %-24s %8.3f ms with scalar loads, %8.3f ms with gathers\n",
                            "displace", loads * 1e3, gathers * 1e3);
            }
        }
        const char* grids[] = {"renderGrid32", "renderGridLight"};
        std::printf("\nBlock renderers at 640x480 against the scalar reference\n");
        for (const char* g : grids) {
            const double fast = time(std::string(g) + "/sse2");
            const double reference = time(std::string(g) + "/scalar");
            std::printf("  %-24s %8.3f ms, scalar %8.3f ms, x%5.2f faster\n", g, fast * 1e3,
                        reference * 1e3, fast > 0 ? reference / fast : 0.0);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    halvane::bench::enterScratchFolder("halvane-tunnels-warpers-bench");
    logstream::instance().reset();
    logstream::instance().open();
    for (int s = 0; s < kFrameSizeCount; ++s) {
        managers[s] = std::make_unique<LayerManager>(64, 80, kFrameSizes[s].w * kFrameSizes[s].h);
        addSymbols(s);
        const std::string suffix = "@" + sizeName(s);
        benchmark::RegisterBenchmark(("memcpy" + suffix).c_str(), [s](benchmark::State& st) {
            halvane::bench::runMemcpy(st, s);
        })->Unit(benchmark::kMicrosecond);
        for (const bool two : {false, true}) {
            benchmark::RegisterBenchmark(
                ((two ? "twoLookups" : "oneLookup") + suffix).c_str(),
                [s, two](benchmark::State& st) { runLookupFloor(st, s, two); })
                ->Unit(benchmark::kMicrosecond);
        }
        for (const FrameEntry& e : kEntries) {
            benchmark::RegisterBenchmark((std::string(e.name) + suffix).c_str(),
                                         [s, &e](benchmark::State& st) { runEffect(st, s, e); })
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark(("workLayers" + suffix).c_str(), [s](benchmark::State& st) {
            runWorkLayers(st, s);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("displace/sse2" + suffix).c_str(), [s](benchmark::State& st) {
            runDisplaceSpan(st, s, &sse2::displaceSpan);
        })->Unit(benchmark::kMicrosecond);
        if (CpuFeatures::instance().avx2) {
            benchmark::RegisterBenchmark(
                ("displace/avx2" + suffix).c_str(),
                [s](benchmark::State& st) { runDisplaceSpan(st, s, &avx2::displaceSpan); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    const char* gridNames[] = {"renderGrid32/sse2", "renderGrid32/scalar", "renderGridLight/sse2",
                               "renderGridLight/scalar"};
    for (int k = 0; k < 4; ++k) {
        benchmark::RegisterBenchmark(gridNames[k], [k](benchmark::State& st) {
            runGridRender(st, k);
        })->Unit(benchmark::kMicrosecond);
    }
    // Five repetitions in random order unless the command line says
    // otherwise, so that load from elsewhere on the machine spreads over all
    // runs; the median stands for each.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    bool hasRepetitions = false;
    for (char* a : args) {
        hasRepetitions |= std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    }
    if (!hasRepetitions) {
        args.push_back(repetitions);
        args.push_back(interleave);
        args.push_back(aggregates);
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    layerManager = nullptr;
    logstream::instance().close();
    return 0;
}
