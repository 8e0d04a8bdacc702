// The fill, copy, fade, tiling, sprite and text components on a 640 x 480
// frame, each built from a script line and run as the timeline runs it, beside
// a plain memcpy of the frame and the span operations they rest on. After the
// usual output a table gives frames per second, the ratio to memcpy and, for
// the whole-layer components, the ratio to the bare span operation.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "FontPicture.h"
#include "FrameBench.h"
#include "RunTimes.h"
#include "ScriptStage.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/SpanOps.h"
#include "pixels/Sprite.h"
#include "pixels/SpriteKernelsScalar.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"

namespace {

using namespace halvane;
using halvane::bench::loopFrames;

// Pixel dimensions of the frame. kN is their product, 307,200 pixels, and is a count of pixels,
// not bytes: code that works in bytes multiplies it by 4.
constexpr int kW = 640;
constexpr int kH = 480;
constexpr int kN = kW * kH;

// Alpha along a row: a transparent band, a 32-pixel ramp through the
// translucency levels, opaque beyond.
std::uint32_t rampAlpha(int x) {
    // x - 160 runs from 0 at x = 160 to 31 at x = 191, then the value jumps to 255 at x = 192.
    // Both alpha sources in Stage are built from this function, so the per-pixel alpha run and the
    // alpha map run see the same pattern.
    return x < 160 ? 0u : (x < 192 ? static_cast<std::uint32_t>(x - 160) : 255u);
}

// Layers, palette and font set up once; components are created from script
// lines against them.
struct Stage : halvane::bench::ScriptStage {
    // The destination of every benchmark here, spans and components alike. It is not reset between
    // runs, so each run starts on whatever the previous one left.
    Layer32bpp* screen = nullptr;
    Layer32bpp* picture = nullptr;  // 640 x 480, a quarter of it zero (keyed out)
    Layer32bpp* quarter = nullptr;  // 320 x 240 for the 2x sprite
    Layer32bpp* tile = nullptr;     // 256 x 256
    Layer8bpp* indices = nullptr;
    Layer8bpp* alpha = nullptr;
    Palette* palette = nullptr;

    // Symbol names given here are the words the script lines below use, so renaming one means
    // changing those lines too.
    Stage() : ScriptStage("halvane_components_bench") {
        std::uint32_t seed = 7;
        screen = add32("screen", kW, kH, seed);
        picture = add32("picture", kW, kH, seed);
        for (int i = 0; i < kN; ++i) {
            // Zeroes 7 pixels out of every 28: pixels 0 to 6 go, 7 to 27 stay, 28 to 34 go. Since
            // 640 is not a multiple of 28, the gaps shift by 4 pixels from one row to the next
            // instead of forming vertical stripes.
            if ((i / 7) % 4 == 0)
                picture->pixels32()[i] = 0;
        }
        // The same alpha as the alpha map, in the picture's alpha bytes.
        Layer32bpp* glass = add32("glass", kW, kH, seed);
        // i % kW recovers the column, so every row gets the same ramp: i = 801 is column 161 of
        // the second row and gets alpha 1.
        for (int i = 0; i < kN; ++i) {
            // The OR only adds bits, so the top byte equals the ramp value exactly where it was
            // zero before.
            glass->pixels32()[i] |= rampAlpha(i % kW) << 24;
        }
        // Half the width and half the height, so a sprite scaled by 2 in both directions covers
        // 640 x 480.
        quarter = add32("quarter", kW / 2, kH / 2, seed);
        tile = add32("tile", 256, 256, seed);
        indices = add8("indices", kW, kH, seed);
        auto a8 = std::make_unique<Layer8bpp>(kW, kH);
        // The ramp never exceeds 255, so the narrowing to a byte loses nothing.
        for (int i = 0; i < kN; ++i) {
            a8->pixels8()[i] = static_cast<std::uint8_t>(rampAlpha(i % kW));
        }
        // The plain pointer must be taken before the std::move below, which leaves a8 empty. The
        // symbol in the repository owns the layer from then on, and Stage only borrows it.
        alpha = a8.get();
        Repository::instance().add(std::make_unique<Layer8bppSymbol>(std::move(a8)), "alpha");
        palette = addPalette("pal", seed);
        // The player's own font, expanded to 32 bits as the picture loader does.
        const pcx::IndexedPicture font = fontgen::buildFontPicture();
        // The font picture holds one palette index per pixel, and the loop replaces each index
        // with its 32-bit palette entry. The size comes from the font itself, not from the frame.
        auto police = std::make_unique<Layer32bpp>(font.width, font.height);
        for (int i = 0; i < font.width * font.height; ++i) {
            police->pixels32()[i] = font.palette[font.pixels[i]];
        }
        Repository::instance().add(std::make_unique<Layer32bppSymbol>(std::move(police)), "police");
    }
};

// Builds the stage on the first call and returns the same one afterwards. It is never deleted, so
// no static destructor can pull the layers away from code that still uses them at exit.
Stage& stage() {
    static Stage* s = new Stage();
    return *s;
}

// Shared body of the component benchmarks. The script line is turned into a component once, before
// the loop, so only run is timed. t is the same on every pass, which keeps a fade at one fixed
// point instead of letting it progress while it is measured.
void component(benchmark::State& state, const char* line, float t) {
    auto c = stage().create(line);
    loopFrames(state, [&] { c->run(t); });
}

// Peers.
void BM_Memcpy(benchmark::State& state) {
    // Fetching the stage outside the timed loop matters for whichever benchmark runs first, since
    // that call also builds all the layers.
    Stage& s = stage();
    // Four bytes per pixel make this 1,228,800 bytes. Every ratio in the "/ memcpy" column is
    // divided by this run.
    loopFrames(state, [&] { std::memcpy(s.screen->pixels32(), s.picture->pixels32(), kN * 4); });
}
void BM_SpanFill32(benchmark::State& state) {
    Stage& s = stage();
    loopFrames(state, [&] { spanFill(s.screen->pixels32(), 0x00123456, kN, 32); });
}
void BM_SpanFill16(benchmark::State& state) {
    // The last argument is the same number that BM_FillColor16 ends its script line with. Each
    // fill or copy component must be paired with the span run of the same number, or the ratio
    // compares two different operations.
    Stage& s = stage();
    loopFrames(state, [&] { spanFill(s.screen->pixels32(), 0x00123456, kN, 16); });
}
void BM_SpanCopy32(benchmark::State& state) {
    Stage& s = stage();
    loopFrames(state, [&] { spanCopy(s.screen->pixels32(), s.picture->pixels32(), kN, 32); });
}
void BM_SpanCopy16(benchmark::State& state) {
    Stage& s = stage();
    loopFrames(state, [&] { spanCopy(s.screen->pixels32(), s.picture->pixels32(), kN, 16); });
}
void BM_SpanCopy33(benchmark::State& state) {
    Stage& s = stage();
    loopFrames(state, [&] { spanCopy(s.screen->pixels32(), s.picture->pixels32(), kN, 33); });
}
void BM_SpanExpandPalette(benchmark::State& state) {
    Stage& s = stage();
    loopFrames(state, [&] {
        // Reads the same index layer and palette that BM_CopyBitmapLayer names in its script line,
        // so the two runs differ only in the path to the work.
        spanExpandPalette(s.screen->pixels32(), s.indices->pixels8(), *s.palette, kN);
    });
}
// The scalar keyed rows over the full-screen sprite: the reference the SSE2
// rows are measured against.
void BM_SpriteScalarRows(benchmark::State& state) {
    Stage& s = stage();
    // The index 32 matches the constInt 32 in the script line of BM_SpriteFullScreen. The row
    // function is picked once, outside the timed loop.
    const auto row = spritekernel::scalar::keyedRows()[32];
    loopFrames(state, [&] {
        for (int y = 0; y < kH; ++y) {
            // The offsets are in pixels because the pointers are to 32-bit values. Rows follow
            // each other without padding, so row y starts at y * kW.
            row(s.screen->pixels32() + y * kW, s.picture->pixels32() + y * kW, kW);
        }
    });
}

// Components.
void BM_FillColor32(benchmark::State& state) {
    component(state, "fillColor32bpp screen constColor 1 2 3 constInt 32", 0.0f);
}
void BM_FillColor16(benchmark::State& state) {
    component(state, "fillColor32bpp screen constColor 1 2 3 constInt 16", 0.0f);
}
void BM_FadeLayer(benchmark::State& state) {
    // Run at 0.5 rather than at 0 so that the measurement falls inside the fade and not on its
    // starting point.
    component(state, "fadeLayer32bpp screen constColor 1 2 3", 0.5f);
}
void BM_FadeColors(benchmark::State& state) {
    component(state, "fadeColors32bpp screen constColor 0 0 0 constColor 9 9 9 constInt 32", 0.5f);
}
void BM_CopyLayer32(benchmark::State& state) {
    component(state, "copyLayer32bpp screen picture constInt 32", 0.0f);
}
void BM_CopyLayer16(benchmark::State& state) {
    component(state, "copyLayer32bpp screen picture constInt 16", 0.0f);
}
void BM_CopyLayer33(benchmark::State& state) {
    component(state, "copyLayer32bpp screen picture constInt 33", 0.0f);
}
void BM_CopyBitmapLayer(benchmark::State& state) {
    component(state, "copyBitmapLayer32bpp screen indices pal", 0.0f);
}
void BM_CopyLayerAlphamap(benchmark::State& state) {
    component(state, "copyLayerAlphamap32bpp screen picture alpha", 0.0f);
}
void BM_FillAlphachannel(benchmark::State& state) {
    component(state, "fillAlphachannel32bpp screen 20", 0.0f);
}
void BM_CopyAlphachannel(benchmark::State& state) {
    component(state, "copyAlphachannel32bpp screen alpha", 0.0f);
}
void BM_ScaleDown(benchmark::State& state) {
    component(state, "scaleDown32bpp screen picture", 0.0f);
}
void BM_WrapAround(benchmark::State& state) {
    // The 256 x 256 tile goes 2.5 times into the width and 1.875 times into the height, so the
    // frame cannot be filled with whole tiles.
    component(state, "copyLayerWrapAround32bpp screen tile constInt -10 constInt 7 constInt 32",
              0.0f);
}
void BM_SpriteFullScreen(benchmark::State& state) {
    component(state, "spriteKeytrack32bpp screen picture constSprite 0 0 1 1 constInt 32", 0.0f);
}
void BM_SpriteScaled2x(benchmark::State& state) {
    component(state, "spriteKeytrack32bpp screen quarter constSprite 0 0 2 2 constInt 32", 0.0f);
}
void BM_SpriteAlphachannel(benchmark::State& state) {
    // glass carries the ramp in its own top byte, so no separate alpha layer is named here.
    component(state, "spriteAlphachanelKeytrack32bpp screen glass constSprite 0 0 1 1", 0.0f);
}
void BM_SpriteAlphamap(benchmark::State& state) {
    // Takes its alpha from the separate 8-bit layer. The table divides this run by
    // BM_CopyLayerAlphamap, which reads the same picture and the same alpha.
    component(state, "spriteAlphamapKeytrack32bpp screen picture alpha constSprite 0 0 1 1", 0.0f);
}
void BM_PutString40(benchmark::State& state) {
    // The adjacent literals join into one script line, so each one but the last must end in a
    // space to keep the words apart.
    component(state,
              "PutStringKeytrack32bpp screen police constSprite -0.95 0 1 1 constInt 32 "
              "constFloat 8 THE_QUICK_BROWN_FOX_JUMPS_OVER_1234567890",
              0.0f);
}

// BENCHMARK registers a run under the function's name, and printTable looks times up by that text.
// A renamed or added function needs the matching change in the rows there.
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_SpanFill32);
BENCHMARK(BM_SpanFill16);
BENCHMARK(BM_SpanCopy32);
BENCHMARK(BM_SpanCopy16);
BENCHMARK(BM_SpanCopy33);
BENCHMARK(BM_SpanExpandPalette);
BENCHMARK(BM_SpriteScalarRows);
BENCHMARK(BM_FillColor32);
BENCHMARK(BM_FillColor16);
BENCHMARK(BM_FadeLayer);
BENCHMARK(BM_FadeColors);
BENCHMARK(BM_CopyLayer32);
BENCHMARK(BM_CopyLayer16);
BENCHMARK(BM_CopyLayer33);
BENCHMARK(BM_CopyBitmapLayer);
BENCHMARK(BM_CopyLayerAlphamap);
BENCHMARK(BM_FillAlphachannel);
BENCHMARK(BM_CopyAlphachannel);
BENCHMARK(BM_ScaleDown);
BENCHMARK(BM_WrapAround);
BENCHMARK(BM_SpriteFullScreen);
BENCHMARK(BM_SpriteScaled2x);
BENCHMARK(BM_SpriteAlphachannel);
BENCHMARK(BM_SpriteAlphamap);
BENCHMARK(BM_PutString40);

// Prints the time per frame of every run and its ratios.
class RatioReporter : public halvane::bench::RunTimes {
public:
    // Needs the times of a finished run, so it can only be called after the benchmarks. Each row
    // is looked up by name and set against memcpy and, where it has one, its peer.
    void printTable() const {
        const double memcpyUs = at("BM_Memcpy");
        struct Row {
            const char* name;
            const char* peer;  // the span operation underneath, if any
        };
        const Row rows[] = {
            {"BM_FillColor32", "BM_SpanFill32"},
            {"BM_FillColor16", "BM_SpanFill16"},
            {"BM_FadeLayer", nullptr},
            {"BM_FadeColors", "BM_SpanFill32"},
            {"BM_CopyLayer32", "BM_SpanCopy32"},
            {"BM_CopyLayer16", "BM_SpanCopy16"},
            {"BM_CopyLayer33", "BM_SpanCopy33"},
            {"BM_CopyBitmapLayer", "BM_SpanExpandPalette"},
            {"BM_CopyLayerAlphamap", nullptr},
            {"BM_FillAlphachannel", nullptr},
            {"BM_CopyAlphachannel", nullptr},
            {"BM_ScaleDown", nullptr},
            {"BM_WrapAround", nullptr},
            {"BM_SpriteFullScreen", "BM_SpriteScalarRows"},
            {"BM_SpriteScaled2x", nullptr},
            {"BM_SpriteAlphachannel", nullptr},
            {"BM_SpriteAlphamap", "BM_CopyLayerAlphamap"},
            {"BM_PutString40", nullptr},
        };
        std::printf("\n640 x 480 frame, one core; memcpy of the frame: %.1f us\n", memcpyUs);
        std::printf("%-22s %10s %10s %12s %14s\n", "component", "us/frame", "fps", "/ memcpy",
                    "/ span op");
        // Starts true and is cleared by any measured pair over the limit. A pair whose peer has no
        // time is not judged.
        bool met = true;
        for (const Row& row : rows) {
            const double us = at(row.name);
            // A time of zero prints as 0 fps instead of dividing by zero. As an example, 250 us
            // per frame gives 4000 fps.
            const double fps = us > 0.0 ? 1e6 / us : 0.0;
            std::printf("%-22s %10.1f %10.0f %11.2fx", row.name, us, fps,
                        memcpyUs > 0.0 ? us / memcpyUs : 0.0);
            if (row.peer != nullptr && at(row.peer) > 0.0) {
                const double ratio = us / at(row.peer);
                std::printf(" %13.2fx (%s)", ratio, row.peer);
                // Whole-layer fills and copies must stay within 1.2x of the span.
                if (std::strncmp(row.peer, "BM_Span", 7) == 0 && ratio > 1.2)
                    met = false;
            }
            std::printf("\n");
        }
        std::printf(
            "target: whole-layer fills and copies within 1.2x of their span operation (%s)\n",
            met ? "met" : "NOT met");
    }

private:
    // Microseconds per frame of the named run.
    double at(const char* name) const { return seconds(name) * 1e6; }
};

}  // namespace

int main(int argc, char** argv) {
    // Nothing here builds the stage; the first benchmark body that runs does.
    return halvane::bench::runWithTable<RatioReporter>(argc, argv);
}
