// The blurs, image filters, pattern transitions and TV noise, one frame per
// iteration at 640 x 480 and 1920 x 1080, beside a memcpy of the same frame in
// one process. After the usual output a table gives frames per second and
// the cost of a frame in memcpys; the vector kernels are timed beside their
// scalar references. The transition components run on a noisy pattern (the
// worst case for their fronts), the transition kernels on a smooth ramp.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "RunTimes.h"
#include "ScriptLine.h"
#include "base/LogStream.h"
#include "effects2d/filters/FilterComponents.h"
#include "effects2d/filters/KernelFilters.h"
#include "effects2d/noise/NoiseComponents.h"
#include "effects2d/transitions/PatternStep.h"
#include "effects2d/transitions/TransitionComponents.h"
#include "io/TextParser.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"

namespace {

using namespace halvane;
using halvane::bench::FrameEntry;
using halvane::bench::kFrameSizeCount;
using halvane::bench::kFrameSizes;
using halvane::bench::maker;
using halvane::bench::noiseLayer32;
using halvane::bench::sizedName;

// Symbols of one frame size, named with the size index as suffix.
void addSymbols(int s) {
    Repository& repo = Repository::instance();
    const int w = kFrameSizes[s].w, h = kFrameSizes[s].h;
    auto name = [s](const char* base) { return sizedName(base, s); };
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(w, h, 1)), name("screen"));
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(w, h, 2)), name("picture"));
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(w, h, 3)), name("work"));
    // One pure white pixel in 997, for the highlights.
    auto sparkle = noiseLayer32(w, h, 4);
    for (int i = 0; i < w * h; i += 997) {
        sparkle->pixels32()[i] = 0x00FFFFFF;
    }
    repo.add(std::make_unique<Layer32bppSymbol>(std::move(sparkle)), name("sparkle"));
    // A 7 x 7 star with a transparent centre, so the white pixels stay.
    auto star = std::make_unique<Layer32bpp>(7, 7);
    for (int i = 0; i < 49; ++i) {
        star->pixels32()[i] = i == 24 ? 0 : 0x00FFE080;
    }
    repo.add(std::make_unique<Layer32bppSymbol>(std::move(star)), name("star"));
    // A small picture for the pixel burst.
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(w / 2, h / 2, 5)), name("burst"));
    auto pattern = std::make_unique<Layer8bpp>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pattern->pixels8()[y * w + x] = static_cast<std::uint8_t>((x * 7 + y * 3) ^ (x >> 3));
        }
    }
    repo.add(std::make_unique<Layer8bppSymbol>(std::move(pattern)), name("pattern"));
    auto pal = std::make_unique<Palette>();
    for (int i = 0; i < 256; ++i) {
        pal->entries[i] = 0x00010101u * static_cast<std::uint32_t>(i);
    }
    repo.add(std::make_unique<PaletteSymbol>(std::move(pal)), name("pal"));
    repo.add(std::make_unique<ColorSymbol>(Color{0x00FFC080}), name("ink"));
}

// An entry with a third field runs over that period of local time again and
// again rather than on past its end.
const FrameEntry kEntries[] = {
    {"hBlurFilter32bpp r1", maker<HblurFilter32bpp>("hBlurFilter32bpp work@ picture@ constInt 1")},
    {"hBlurFilter32bpp r64",
     maker<HblurFilter32bpp>("hBlurFilter32bpp work@ picture@ constInt 64")},
    {"vBlurFilter32bpp r1", maker<VblurFilter32bpp>("vBlurFilter32bpp work@ picture@ constInt 1")},
    {"vBlurFilter32bpp r64",
     maker<VblurFilter32bpp>("vBlurFilter32bpp work@ picture@ constInt 64")},
    {"kernelBlurFilter32bpp", maker<KernelBlurFilter32bpp>("kernelBlurFilter32bpp work@ picture@")},
    {"kernelBlurFilter32bpp inplace",
     maker<KernelBlurFilter32bpp>("kernelBlurFilter32bpp screen@ screen@")},
    {"antialiasing32bpp", maker<Antialiasing32bpp>("antialiasing32bpp work@ picture@")},
    {"radialBlurFilter32bpp",
     maker<RadialBlurFilter32bpp>("radialBlurFilter32bpp screen@ constVector2 0.1 -0.2 "
                                  "constFloat 0.9 constFloat 12")},
    {"fuzzifyFilter32bpp",
     maker<FuzzifyFilter32bpp>("fuzzifyFilter32bpp work@ picture@ constFloat 1 constFloat 6")},
    {"particleBlurFilter32bpp",
     maker<ParticleBlurFilter32bpp>("particleBlurFilter32bpp work@ burst@ constFloat 0.3")},
    {"pixelizeFilter32bpp",
     maker<PixelizeFilter32bpp>("pixelizeFilter32bpp work@ picture@ pattern@")},
    {"highlightFilter32bpp",
     maker<HighlightFilter32bpp>("highlightFilter32bpp sparkle@ star@ constInt 33")},
    {"ecouleImage32bpp", maker<EcouleImage32bpp>("ecouleImage32bpp screen@ 1"), 1.0f},
    {"interleaving32bpp", maker<Interleaving32bpp>("interleaving32bpp screen@ ink@ constInt 16")},
    {"patternTransitionBool32bpp",
     maker<PatternTransitionBool32bpp>("patternTransitionBool32bpp work@ picture@ pattern@"), 1.0f},
    {"patternTransitionAdd32bpp",
     maker<PatternTransitionAdd32bpp>("patternTransitionAdd32bpp work@ picture@ pattern@ pal@ 24"),
     1.0f},
    {"patternTransitionAlpha32bpp",
     maker<PatternTransitionAlpha32bpp>("patternTransitionAlpha32bpp work@ picture@ pattern@ 0"),
     1.0f},
    {"concreteBands32bpp",
     maker<ConcreteBands32bpp>("concreteBands32bpp screen@ ink@ 4 24 constFloat 0.5 constInt 16"),
     10.0f},
    {"canalPlus32bpp", maker<CanalPlus32bpp>("canalPlus32bpp work@ picture@ constFloat 40")},
    {"canalPlusFilter32bpp",
     maker<CanalPlusFilter32bpp>("canalPlusFilter32bpp work@ picture@ constFloat 30 "
                                 "constFloat 0.05")},
    {"noiseLines32bpp", maker<NoiseLines32bpp>("noiseLines32bpp screen@ ink@ constInt 32")},
    {"addCorners32bpp", maker<AddCorners32bpp>("addCorners32bpp screen@ ink@ 64")},
};

// The vector kernels and their scalar references on a 640 x 480 frame.
struct Kernel {
    const char* name;
    std::function<void(std::uint32_t* out, const std::uint32_t* in, const std::uint8_t* pattern)>
        run;
};

const Palette& glowPalette() {
    static const Palette palette = [] {
        Palette p;
        for (int i = 0; i < 256; ++i) {
            p.entries[i] = 0x00010101u * static_cast<std::uint32_t>(i);
        }
        return p;
    }();
    return palette;
}

PatternState patternState(const std::uint32_t* in, const std::uint8_t* pattern) {
    PatternState p;
    p.width = 640;
    p.height = 480;
    p.bufferPixels = in;
    p.bufferWidth = 640;
    p.bufferHeight = 480;
    p.patternPixels = pattern;
    p.palette = glowPalette().entries;
    return p;
}

const Kernel kKernels[] = {
    {"kernelBlur sse2", [](auto* o, auto* i, auto*) { sse2::kernelBlur(o, i, 640, 480); }},
    {"kernelBlur scalar", [](auto* o, auto* i, auto*) { scalar::kernelBlur(o, i, 640, 480); }},
    {"antialias sse2", [](auto* o, auto* i, auto*) { sse2::antialiasEdges(o, i, 640, 480); }},
    {"antialias scalar", [](auto* o, auto* i, auto*) { scalar::antialiasEdges(o, i, 640, 480); }},
    {"patternBool sse2",
     [](auto* o, auto* i, auto* p) { sse2::patternStepBool(o, patternState(i, p), 128); }},
    {"patternBool scalar",
     [](auto* o, auto* i, auto* p) { scalar::patternStepBool(o, patternState(i, p), 128); }},
    {"patternAdd sse2",
     [](auto* o, auto* i, auto* p) { sse2::patternStepAdd(o, patternState(i, p), 128, 24); }},
    {"patternAdd scalar",
     [](auto* o, auto* i, auto* p) { scalar::patternStepAdd(o, patternState(i, p), 128, 24); }},
    {"patternAlpha sse2",
     [](auto* o, auto* i, auto* p) { sse2::patternStepAlpha(o, patternState(i, p), 128); }},
    {"patternAlpha scalar",
     [](auto* o, auto* i, auto* p) { scalar::patternStepAlpha(o, patternState(i, p), 128); }},
};

void runKernel(benchmark::State& state, const Kernel& k) {
    auto in = noiseLayer32(640, 480, 9);
    // Few levels, so that the antialiasing finds similar neighbours.
    for (int i = 0; i < 640 * 480; ++i) {
        in->pixels32()[i] &= 0x00E0E0E0;
    }
    std::vector<std::uint32_t> out(640 * 480, 0);
    std::vector<std::uint8_t> pattern(640 * 480);
    // A smooth diagonal ramp, as transition patterns are.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            pattern[y * 640 + x] = static_cast<std::uint8_t>((x + y) * 255 / 1118);
        }
    }
    for (auto _ : state) {
        k.run(out.data(), in->pixels32(), pattern.data());
        benchmark::ClobberMemory();
    }
}

// Prints frames per second and the cost of each effect in memcpys, then the
// kernels against their scalar references.
class FrameReporter : public halvane::bench::RunTimes {
public:
    void printTable() const {
        auto time = [&](const std::string& n) { return seconds(n); };
        halvane::bench::printFrameTables(*this, kEntries, 30);
        std::printf("\n640x480 kernels, scalar time / vector time\n");
        for (std::size_t i = 0; i + 1 < std::size(kKernels); i += 2) {
            const double v = time(kKernels[i].name), sc = time(kKernels[i + 1].name);
            if (v > 0 && sc > 0) {
                std::printf("  %-30s %8.1f us vector %8.1f us scalar  x%5.2f\n", kKernels[i].name,
                            v * 1e6, sc * 1e6, sc / v);
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    halvane::bench::enterScratchFolder("halvane-filters-bench");
    logstream::instance().reset();
    logstream::instance().open();
    for (int s = 0; s < kFrameSizeCount; ++s) {
        addSymbols(s);
        halvane::bench::registerFrameRuns(s, kEntries);
    }
    for (const Kernel& k : kKernels) {
        benchmark::RegisterBenchmark(k.name, [&k](benchmark::State& st) {
            runKernel(st, k);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    logstream::instance().close();
    return 0;
}
