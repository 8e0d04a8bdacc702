// Every effect of the outline, disc, plasma/fire and particle families and
// the tunnel of glowing lines, one frame per iteration, at 640 x 480 and
// 1920 x 1080, beside a memcpy of the same frame in one process. After the
// usual output a table gives frames per second and the cost of a frame in
// memcpys of that frame. The spiral table
// build and a 64-pixel-radius soft disc are timed on their own.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "RunTimes.h"
#include "ScriptLine.h"
#include "base/LogStream.h"
#include "effects2d/discs/DiscComponents.h"
#include "effects2d/discs/DiscShape.h"
#include "effects2d/discs/SpiralOrder.h"
#include "effects2d/outlines/OutlineComponents.h"
#include "effects2d/particles/ParticleComponents.h"
#include "effects2d/plasma/PlasmaComponents.h"
#include "effects2d/tunnels/TunnelComponents.h"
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
using halvane::bench::noiseLayer8;
using halvane::bench::sizedName;

// Symbols of one frame size, named with the size index as suffix.
void addSymbols(int s) {
    // Runs once per frame size. The suffix keeps the two sets apart in the one repository, and the
    // script lines in kEntries mark its place with @. A name used there with @ has to be added
    // here.
    Repository& repo = Repository::instance();
    const int w = kFrameSizes[s].w, h = kFrameSizes[s].h;
    auto name = [s](const char* base) { return sizedName(base, s); };
    // Each noise layer gets its own number from 1 to 10 as the third argument, the same for both
    // frame sizes. Only screen, indexed, bump and fire follow the frame size; the lights, textures
    // and small pictures keep fixed sizes, so they do not grow with the frame.
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(w, h, 1)), name("screen"));
    repo.add(std::make_unique<Layer8bppSymbol>(noiseLayer8(w, h, 2, 255)), name("indexed"));
    repo.add(std::make_unique<Layer8bppSymbol>(noiseLayer8(w, h, 3, 15)), name("bump"));
    auto flat = noiseLayer8(w, h, 4, 0);
    // Only the fire8bpp entry uses this layer, so no other effect's output gets into it.
    repo.add(std::make_unique<Layer8bppSymbol>(std::move(flat)), name("fire"));
    repo.add(std::make_unique<Layer8bppSymbol>(noiseLayer8(256, 256, 5, 255)), name("light"));
    repo.add(std::make_unique<Layer8bppSymbol>(noiseLayer8(256, 256, 6, 255)), name("texture"));
    repo.add(std::make_unique<Layer8bppSymbol>(noiseLayer8(16, 16, 7, 3)), name("pattern"));
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(16, 16, 8)), name("flare"));
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(16, 64, 9)), name("film"));
    repo.add(std::make_unique<Layer32bppSymbol>(noiseLayer32(16, 16, 10)), name("dots"));
    auto pal = std::make_unique<Palette>();
    for (int i = 0; i < 256; ++i) {
        // One multiplication fills three bytes with i, 2i and 3i. Index 85 gives 0x00FFAA55, the
        // last entry where each product fits its own byte. Above that the sums carry into the next
        // byte, so index 255 gives 0x02FEFEFF and the top byte is no longer zero.
        pal->entries[i] = 0x00030201u * static_cast<std::uint32_t>(i);
    }
    repo.add(std::make_unique<PaletteSymbol>(std::move(pal)), name("pal"));
    repo.add(std::make_unique<ColorSymbol>(Color{0x00FFC080}), name("ink"));
    repo.add(std::make_unique<ColorSymbol>(Color{0x00102040}), name("back"));
}

// One entry per effect: the name it is reported under, and a maker that ties the component class
// to its script line. Both the registration in main and the table in printTable walk this array,
// so an effect added here is run at each frame size and printed without further changes. The first
// word of each script line repeats the entry's name.
const FrameEntry kEntries[] = {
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

// Times the whole life of a table: allocation, construction and, at the end of each pass,
// destruction. Nothing is kept from one pass to the next.
void runSpiralBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto order = std::make_unique<SpiralOrder>();
        // Handing one key to the benchmark library makes the result count as used; otherwise the
        // compiler could drop the construction as dead work.
        benchmark::DoNotOptimize(order->keys[100]);
    }
}

// Only draw is timed; the buffer, the colour and the size are set up once before the loop. Each
// pass draws over the result of the one before, since the pixels are not restored to their
// starting colour.
void runSoftDisc(benchmark::State& state) {
    // draw receives a bare pointer without a length, so the buffer must hold the same 640 x 480
    // pixels the shape is built for.
    std::vector<std::uint32_t> pixels(640 * 480, 0x00204060);
    DiscShape disc(640, 480);
    disc.setColour(0x00FFFFFF);
    disc.setDiscSize(64.0f, 4.0f);
    for (auto _ : state) {
        disc.draw(pixels.data());
        // Makes the compiler treat the pixels as read by someone else, so the stores of a pass
        // cannot be skipped or merged with those of the next.
        benchmark::ClobberMemory();
    }
}

// Prints frames per second and the cost of each effect in memcpys.
class FrameReporter : public halvane::bench::RunTimes {
public:
    // Passes the same array that main registered, so the names in the table match the names of the
    // runs. The two separate timings are fetched by the literal names used in main, and a change
    // on one side must be made on the other. Times are kept in seconds: 0.0021 s is printed as
    // 2.10 ms.
    void printTable() const {
        halvane::bench::printFrameTables(*this, kEntries, 26);
        std::printf("\nSpiralOrder build: %.2f ms; 64-pixel soft disc: %.1f us\n",
                    seconds("SpiralOrder_build") * 1e3, seconds("softDisc64") * 1e6);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Comes before the log is opened, because a relative path is resolved at the moment a file is
    // opened.
    halvane::bench::enterScratchFolder("halvane-effects2d-bench");
    logstream::instance().reset();
    logstream::instance().open();
    for (int s = 0; s < kFrameSizeCount; ++s) {
        // The symbols of a size go in before its runs are registered, so the names in the script
        // lines can be resolved from then on.
        addSymbols(s);
        halvane::bench::registerFrameRuns(s, kEntries);
    }
    // The unit chosen here affects only the library's usual output; printTable scales the seconds
    // itself.
    benchmark::RegisterBenchmark("SpiralOrder_build", runSpiralBuild)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("softDisc64", runSoftDisc)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    // The library hands every result to this reporter while it runs, so the table can only be
    // printed afterwards. All runs must be registered before this call, or they are left out.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    // Closed last, so that the log stays open for everything the effects do while they are built
    // and run.
    logstream::instance().close();
    return 0;
}
