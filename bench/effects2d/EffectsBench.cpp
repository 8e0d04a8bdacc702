// Every effect of the outline, disc, plasma/fire and particle families, one
// frame per iteration, at 640 x 480 and 1920 x 1080, beside a memcpy of the
// same frame in one process. After the usual output a table gives frames per
// second and the cost of a frame in memcpys of that frame. The spiral table
// build and a 64-pixel-radius soft disc are timed on their own.

#include <benchmark/benchmark.h>

#include "RunTimes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScriptLine.h"
#include "effects2d/DiscEffects.h"
#include "effects2d/DiscShape.h"
#include "effects2d/FlowerPlasma.h"
#include "effects2d/OutlineEffects.h"
#include "effects2d/ParticleEffects.h"
#include "effects2d/PellowFire.h"
#include "effects2d/SpiralOrder.h"
#include "effects2d/StarFlower.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"
#include "script/TextParser.h"
#include "shell/LogStream.h"

namespace {

using namespace halvane;
using halvane::bench::maker;

struct FrameSize {
    int w, h;
};
constexpr FrameSize kSizes[] = {{640, 480}, {1920, 1080}};

std::string sizeName(int s) {
    return std::to_string(kSizes[s].w) + "x" + std::to_string(kSizes[s].h);
}

// Symbols of one frame size, named with the size index as suffix.
void addSymbols(int s) {
    Repository& repo = Repository::instance();
    const int w = kSizes[s].w, h = kSizes[s].h;
    const std::string k = std::to_string(s);
    static std::vector<std::unique_ptr<std::string>> names;
    auto name = [&](const char* base) {
        names.push_back(std::make_unique<std::string>(base + k));
        return names.back()->c_str();
    };
    auto layer32 = [&](int lw, int lh, std::uint32_t seed) {
        auto l = std::make_unique<Layer32bpp>(lw, lh);
        for (int i = 0; i < lw * lh; ++i) {
            seed = seed * 1664525u + 1013904223u;
            l->pixels32()[i] = seed >> 8;
        }
        return l;
    };
    auto layer8 = [&](int lw, int lh, std::uint32_t seed, int mask) {
        auto l = std::make_unique<Layer8bpp>(lw, lh);
        for (int i = 0; i < lw * lh; ++i) {
            seed = seed * 1664525u + 1013904223u;
            l->pixels8()[i] = static_cast<std::uint8_t>((seed >> 16) & mask);
        }
        return l;
    };
    repo.add(std::make_unique<Layer32bppSymbol>(layer32(w, h, 1)), name("screen"));
    repo.add(std::make_unique<Layer8bppSymbol>(layer8(w, h, 2, 255)), name("indexed"));
    repo.add(std::make_unique<Layer8bppSymbol>(layer8(w, h, 3, 15)), name("bump"));
    auto flat = layer8(w, h, 4, 0);
    repo.add(std::make_unique<Layer8bppSymbol>(std::move(flat)), name("fire"));
    repo.add(std::make_unique<Layer8bppSymbol>(layer8(256, 256, 5, 255)), name("light"));
    repo.add(std::make_unique<Layer8bppSymbol>(layer8(256, 256, 6, 255)), name("texture"));
    repo.add(std::make_unique<Layer8bppSymbol>(layer8(16, 16, 7, 3)), name("pattern"));
    repo.add(std::make_unique<Layer32bppSymbol>(layer32(16, 16, 8)), name("flare"));
    repo.add(std::make_unique<Layer32bppSymbol>(layer32(16, 64, 9)), name("film"));
    repo.add(std::make_unique<Layer32bppSymbol>(layer32(16, 16, 10)), name("dots"));
    auto pal = std::make_unique<Palette>();
    for (int i = 0; i < 256; ++i) {
        pal->entries[i] = 0x00030201u * static_cast<std::uint32_t>(i);
    }
    repo.add(std::make_unique<PaletteSymbol>(std::move(pal)), name("pal"));
    repo.add(std::make_unique<ColorSymbol>(Color{0x00FFC080}), name("ink"));
    repo.add(std::make_unique<ColorSymbol>(Color{0x00102040}), name("back"));
}

struct Entry {
    const char* name;
    // Builds the component for size s; run(t) draws one frame.
    std::function<std::unique_ptr<Component>(int)> make;
};

const Entry kEntries[] = {
    {"circle32bpp", maker<Circle32bpp>("circle32bpp screen@ pal@ 64 constVector2 0 0 "
                                       "constFloat 200 constInt 33")},
    {"dashedCircle32bpp",
     maker<DashedCircle32bpp>("dashedCircle32bpp screen@ pal@ constFloat 24 constFloat 0.5 "
                              "constVector2 0 0 constFloat 0.3 constFloat 200 constInt 33")},
    {"nubisTunnel32bpp", maker<NubisTunnel32bpp>("nubisTunnel32bpp screen@ ink@ constInt 33")},
    {"shapeDisc32bpp", maker<ShapeDisc32bpp>("shapeDisc32bpp screen@ ink@ constVector2 0.1 0.2 "
                                             "constFloat 64 constFloat 4")},
    {"shapeCorona32bpp",
     maker<ShapeCorona32bpp>("shapeCorona32bpp screen@ ink@ constVector2 0.1 0.2 constFloat 50 "
                             "constFloat 20 constFloat 4")},
    {"bigDiscs32bpp", maker<BigDiscs32bpp>("bigDiscs32bpp screen@ back@ ink@ 10")},
    {"sinusCircles32bpp", maker<SinusCircles32bpp>("sinusCircles32bpp screen@ ink@")},
    {"rotatedSinusCircles32bpp",
     maker<RotatedSinusCircles32bpp>("rotatedSinusCircles32bpp screen@ ink@ 12 10 0 0 0.15 0.18 "
                                     "5 2 3 0.2")},
    {"backSinus32bpp", maker<BackSinus32bpp>("backSinus32bpp screen@ ink@ back@")},
    {"flowerPlasma32bpp", maker<FlowerPlasma32bpp>("flowerPlasma32bpp screen@ pal@")},
    {"starFlower32bpp", maker<StarFlower32bpp>("starFlower32bpp screen@ texture@ pal@ "
                                               "constVector2 0.2 -0.1 1.5")},
    {"fire8bpp", maker<PellowFire8bpp>("fire8bpp fire@ pal@")},
    {"bumpLightmap8bpp",
     maker<BumpLightmap8bpp>("bumpLightmap8bpp indexed@ bump@ light@ constVector2 0.1 0.1")},
    {"dynamicSystem32bpp",
     maker<DynamicSystem32bpp>("dynamicSystem32bpp screen@ 200 pal@ flare@ constVector2 0 0 "
                               "constFloat 60 constInt 33")},
    {"ochreDot32bpp", maker<OchreDot32bpp>("ochreDot32bpp dots@ pattern@ ink@")},
    {"ochreSprite32bpp", maker<OchreSprite32bpp>("ochreSprite32bpp screen@ pattern@ film@ "
                                                 "constInt 32")},
};

// One component per effect and size, built on first use: the benchmark
// library calls a body several times, and every inline constant takes a
// repository slot.
Component& componentFor(int s, const Entry& e) {
    static std::map<std::pair<int, const Entry*>, std::unique_ptr<Component>> built;
    auto& c = built[{s, &e}];
    if (!c) {
        c = e.make(s);
    }
    return *c;
}

void runEffect(benchmark::State& state, int s, const Entry& e) {
    Component* c = &componentFor(s, e);
    float t = 0.0f;
    for (auto _ : state) {
        c->run(t);
        t += 0.02f;
        benchmark::ClobberMemory();
    }
}

void runMemcpy(benchmark::State& state, int s) {
    const std::size_t n = static_cast<std::size_t>(kSizes[s].w) * kSizes[s].h;
    std::vector<std::uint32_t> a(n, 1), b(n, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), n * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

void runSpiralBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto order = std::make_unique<SpiralOrder>();
        benchmark::DoNotOptimize(order->keys[100]);
    }
}

void runSoftDisc(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(640 * 480, 0x00204060);
    DiscShape disc(640, 480);
    disc.setColour(0x00FFFFFF);
    disc.setDiscSize(64.0f, 4.0f);
    for (auto _ : state) {
        disc.draw(pixels.data());
        benchmark::ClobberMemory();
    }
}

// Prints frames per second and the cost of each effect in memcpys.
class FrameReporter : public halvane::bench::RunTimes {
public:
    void printTable() const {
        auto time = [&](const std::string& n) { return seconds(n); };
        for (int s = 0; s < 2; ++s) {
            const std::string suffix = "/" + sizeName(s);
            const double copy = time("memcpy" + suffix);
            std::printf("\n%s, one core: frames per second, frame cost in memcpys\n",
                        sizeName(s).c_str());
            std::printf("  %-26s %10.0f fps\n", "memcpy", copy > 0 ? 1.0 / copy : 0.0);
            for (const Entry& e : kEntries) {
                const double f = time(e.name + suffix);
                if (f > 0) {
                    std::printf("  %-26s %10.0f fps  x%6.2f memcpy\n", e.name, 1.0 / f,
                                copy > 0 ? f / copy : 0.0);
                }
            }
        }
        std::printf("\nSpiralOrder build: %.2f ms; 64-pixel soft disc: %.1f us\n",
                    time("SpiralOrder_build") * 1e3, time("softDisc64") * 1e6);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const auto dir = std::filesystem::temp_directory_path() / "halvane-effects2d-bench";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    logstream::instance().reset();
    logstream::instance().open();
    for (int s = 0; s < 2; ++s) {
        addSymbols(s);
        benchmark::RegisterBenchmark(("memcpy/" + sizeName(s)).c_str(),
                                     [s](benchmark::State& st) { runMemcpy(st, s); });
        for (const Entry& e : kEntries) {
            benchmark::RegisterBenchmark((std::string(e.name) + "/" + sizeName(s)).c_str(),
                                         [s, &e](benchmark::State& st) { runEffect(st, s, e); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("SpiralOrder_build", runSpiralBuild)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("softDisc64", runSoftDisc)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    logstream::instance().close();
    return 0;
}
