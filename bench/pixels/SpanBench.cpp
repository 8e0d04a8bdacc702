// Span operations beside memset/memcpy and pixman composites on frames of
// 640 x 480 and 1920 x 1080 pixels, in one process. After the usual output a
// table gives pixels per second and the ratio of each operation to memcpy and
// to its pixman (or C library) counterpart.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "pixels/Palette.h"
#include "pixels/SpanOps.h"

namespace {

using halvane::Palette;
using halvane::bench::FrameSize;
using halvane::bench::kFrameSizeCount;
using halvane::bench::kFrameSizes;
using halvane::bench::sizeName;

// Buffers for one frame size, built once and reused by every benchmark.
struct Frame {
    // The pixel count n is used where a span takes pixels; spans and C library calls that take
    // bytes get n * 4 or size() * 4.
    int w = 0, h = 0, n = 0;
    std::vector<std::uint32_t> src, dst, translucent, depth, alphaSrc;
    std::vector<std::uint8_t> disc, mixedLevels, indices;
    Palette palette;
    pixman_image_t* srcImage = nullptr;
    pixman_image_t* dstImage = nullptr;
    pixman_image_t* translucentImage = nullptr;

    explicit Frame(FrameSize size) : w(size.w), h(size.h), n(size.w * size.h) {
        // The fixed seed makes each process fill its frames with the same data, so runs stay
        // comparable. It must not be zero: shifts and XORs of zero give zero for ever.
        std::uint32_t seed = 1;
        // A 32-bit xorshift step that updates the captured seed and returns it. From seed 1 the
        // first value is 270369: 1 becomes 8193, the right shift adds nothing, and 8193 ^ 262176
        // is 270369.
        auto next = [&] {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            return seed;
        };
        src.resize(n);
        dst.resize(n);
        translucent.resize(n);
        depth.resize(n);
        disc.resize(n);
        mixedLevels.resize(n);
        indices.resize(n);
        // Five draws per pixel in a fixed order. Adding or moving a draw changes every value after
        // it, and with it the data that earlier results were measured on.
        for (int i = 0; i < n; ++i) {
            src[i] = next() | 0xFF000000;  // opaque for pixman's OVER
            dst[i] = next() | 0xFF000000;
            // Premultiplied, alpha 0x80.
            translucent[i] = 0x80000000 | (next() & 0x007F7F7F);
            // The cast keeps the low byte, so levels run from 0 to 255 and change from pixel to
            // pixel, unlike the long equal stretches in disc.
            mixedLevels[i] = static_cast<std::uint8_t>(next());
            indices[i] = static_cast<std::uint8_t>(next());
        }
        for (auto& e : palette.entries)
            e = next() & 0x00FFFFFF;
        // A disc alpha map: 0 outside, opaque inside, a 32-pixel ramp at the
        // edge; its alpha bytes also serve the alpha-channel span.
        const float r = 0.4f * static_cast<float>(h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float dist =
                    std::hypot(static_cast<float>(x - w / 2), static_cast<float>(y - h / 2));
                // With h = 480, r is 192: a distance of 176 or less gives 32, 192 gives 16, and
                // 208 or more gives 0. The cast below drops the fraction, so the ramp stores 0 to
                // 31 and a full 32 is stored as 255.
                const float a = std::fmin(std::fmax((r - dist) + 16.0f, 0.0f), 32.0f);
                disc[y * w + x] = static_cast<std::uint8_t>(a >= 32.0f ? 255 : a);
                // Depth: a far background, a cleared centre and a fog ramp.
                depth[y * w + x] =
                    dist > r ? 0x00010000u
                             : static_cast<std::uint32_t>(dist / r * 65535.0f) & 0x0000F800u;
            }
        }
        // The disc's alpha bytes on the source, for the alpha-channel span.
        alphaSrc.resize(n);
        for (int i = 0; i < n; ++i) {
            // Only the top byte is replaced; the colour bytes stay as in src and are not
            // multiplied by the new alpha. The cast comes before the shift so that 255 << 24 is
            // done unsigned.
            alphaSrc[i] = (src[i] & 0x00FFFFFF) | static_cast<std::uint32_t>(disc[i]) << 24;
        }
        // The images use the vectors' memory directly, with a stride in bytes. They are created
        // after the last resize because a vector that reallocates would leave an image pointing at
        // freed pixels.
        srcImage = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, src.data(), w * 4);
        dstImage = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, dst.data(), w * 4);
        translucentImage =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, translucent.data(), w * 4);
    }
    // The body runs before the member vectors are destroyed, so the images are released while
    // their pixel memory still exists.
    ~Frame() {
        pixman_image_unref(srcImage);
        pixman_image_unref(dstImage);
        pixman_image_unref(translucentImage);
    }
};

// Both frames are built on the first call, whichever index it asks for, and then live until the
// process ends. The index must be 0 or 1; a further frame size needs its own entry in this array.
Frame& frame(int index) {
    static Frame* frames[] = {new Frame(kFrameSizes[0]), new Frame(kFrameSizes[1])};
    return *frames[index];
}

template <typename Body>
void run(benchmark::State& state, int index, Body body) {
    // Fetched before the loop so that building the frames is not part of the measured time.
    Frame& f = frame(index);
    for (auto _ : state) {
        // The destination is not refilled between iterations or benchmarks, so a body that reads
        // dst starts from what the previous one left there.
        body(f);
        // Makes the compiler assume the memory is read, so the writes to dst cannot be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    // An item is a pixel, even for bodies that work in bytes. This call is what makes the library
    // report items_per_second, which the ratio table is built from.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.n));
}

void composite(Frame& f, pixman_op_t op, pixman_image_t* source) {
    // The null image means no mask, and the three zero pairs are the source, mask and destination
    // origins, so the whole frame is composited.
    pixman_image_composite32(op, source, nullptr, f.dstImage, 0, 0, 0, 0, 0, 0, f.w, f.h);
}

// Name -> body, registered for both frame sizes.
struct Entry {
    // Also the key into kPeers and the first part of the registered name, so a rename must be made
    // in kPeers too.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and take all
    // their buffers from the Frame.
    void (*body)(Frame&);
};

// The order here is the order of registration and of the table's rows. Check the unit of each
// length when adding an entry: copy and saturate spans take bytes, the other spans pixels, and
// pixman_fill a stride in 32-bit words.
const Entry kEntries[] = {
    {"memset", [](Frame& f) { std::memset(f.dst.data(), 0x5A, f.dst.size() * 4); }},
    {"memcpy", [](Frame& f) { std::memcpy(f.dst.data(), f.src.data(), f.dst.size() * 4); }},
    {"pixman_fill",
     [](Frame& f) { pixman_fill(f.dst.data(), f.w, 32, 0, 0, f.w, f.h, 0x12345678); }},
    {"pixman_SRC", [](Frame& f) { composite(f, PIXMAN_OP_SRC, f.srcImage); }},
    {"pixman_ADD", [](Frame& f) { composite(f, PIXMAN_OP_ADD, f.srcImage); }},
    {"pixman_OVER_opaque", [](Frame& f) { composite(f, PIXMAN_OP_OVER, f.srcImage); }},
    {"pixman_OVER_translucent", [](Frame& f) { composite(f, PIXMAN_OP_OVER, f.translucentImage); }},
    {"fill_dword", [](Frame& f) { halvane::spanFillDword(f.dst.data(), 0x12345678, f.n); }},
    {"copy_bytes", [](Frame& f) { halvane::spanCopyBytes(f.dst.data(), f.src.data(), f.n * 4); }},
    {"add_saturate",
     [](Frame& f) { halvane::spanAddSaturate(f.dst.data(), f.src.data(), f.n * 4); }},
    {"sub_saturate",
     [](Frame& f) { halvane::spanSubSaturate(f.dst.data(), f.src.data(), f.n * 4); }},
    {"constant_blend_8",
     [](Frame& f) { halvane::spanBlendConstant(f.dst.data(), 0x00808080, f.n, 8); }},
    {"constant_blend_16",
     [](Frame& f) { halvane::spanBlendConstant(f.dst.data(), 0x00808080, f.n, 16); }},
    {"constant_blend_31",
     [](Frame& f) { halvane::spanBlendConstant(f.dst.data(), 0x00808080, f.n, 31); }},
    {"row_blend_8", [](Frame& f) { halvane::spanBlendRow(f.dst.data(), f.src.data(), f.n, 8); }},
    {"row_blend_16", [](Frame& f) { halvane::spanBlendRow(f.dst.data(), f.src.data(), f.n, 16); }},
    {"row_blend_31", [](Frame& f) { halvane::spanBlendRow(f.dst.data(), f.src.data(), f.n, 31); }},
    {"alphamap_constant_disc",
     [](Frame& f) { halvane::spanAlphamapConstant(f.dst.data(), 0x00FF8040, f.n, f.disc.data()); }},
    {"alphamap_row_disc",
     [](Frame& f) { halvane::spanAlphamapRow(f.dst.data(), f.src.data(), f.n, f.disc.data()); }},
    {"alphamap_row_random",
     [](Frame& f) {
         // Differs from alphamap_row_disc only in the level map, so the gap between the two shows
         // how much the cost depends on the levels.
         halvane::spanAlphamapRow(f.dst.data(), f.src.data(), f.n, f.mixedLevels.data());
     }},
    {"alphachannel_disc",
     [](Frame& f) { halvane::spanAlphachannel(f.dst.data(), f.alphaSrc.data(), f.n); }},
    {"fog", [](Frame& f) { halvane::spanFog(f.dst.data(), f.depth.data(), 0x00404040, f.n); }},
    {"expand_palette",
     [](Frame& f) { halvane::spanExpandPalette(f.dst.data(), f.indices.data(), f.palette, f.n); }},
};

// Peers each of our operations is compared with.
const std::map<std::string, std::vector<std::string>> kPeers = {
    {"fill_dword", {"memset", "pixman_fill"}},
    {"copy_bytes", {"pixman_SRC"}},
    {"add_saturate", {"pixman_ADD"}},
    {"sub_saturate", {"pixman_ADD"}},
    {"constant_blend_8", {"pixman_OVER_opaque", "pixman_OVER_translucent"}},
    {"constant_blend_16", {"pixman_OVER_opaque", "pixman_OVER_translucent"}},
    {"constant_blend_31", {"pixman_OVER_opaque", "pixman_OVER_translucent"}},
    {"row_blend_8", {"pixman_OVER_opaque", "pixman_OVER_translucent"}},
    {"row_blend_16", {"pixman_OVER_opaque", "pixman_OVER_translucent"}},
    {"row_blend_31", {"pixman_OVER_opaque", "pixman_OVER_translucent"}},
    {"alphamap_constant_disc", {"pixman_OVER_translucent"}},
    {"alphamap_row_disc", {"pixman_OVER_translucent"}},
    {"alphamap_row_random", {"pixman_OVER_translucent"}},
    {"alphachannel_disc", {"pixman_OVER_translucent"}},
    {"fog", {"pixman_OVER_translucent"}},
};

// Keeps the items-per-second of every run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Runs without the counter are left out of the map. A name reported again replaces its
            // earlier rate, so with repetitions the last one stays.
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end())
                rates_[r.benchmark_name()] = it->second.value;
        }
        // The base class prints the usual console rows; without this call only the ratio table
        // would appear.
        ConsoleReporter::ReportRuns(runs);
    }

    void printTable() const {
        for (int s = 0; s < kFrameSizeCount; ++s) {
            // Must match the way main() joins name and size, or no rate is found.
            const std::string suffix = "/" + sizeName(s);
            // Gives 0 for a benchmark that did not run, for instance one excluded by a filter; the
            // code below tests for that value before it divides.
            auto rate = [&](const std::string& name) {
                auto it = rates_.find(name + suffix);
                return it == rates_.end() ? 0.0 : it->second;
            };
            const double memcpyRate = rate("memcpy");
            std::printf("\n%s, one core: Mpixels/s, ratio to memcpy, ratio to peers\n",
                        sizeName(s).c_str());
            for (const Entry& e : kEntries) {
                const double r = rate(e.name);
                if (r == 0.0)
                    continue;
                // Rates are in pixels, so a ratio above 1 means faster. At 2e9 pixels/s against a
                // memcpy of 4e9, the row shows 2000 and x 0.50.
                std::printf("  %-24s %9.0f  x%5.2f memcpy", e.name, r / 1e6,
                            memcpyRate > 0 ? r / memcpyRate : 0.0);
                // Entries without peers, such as the baselines themselves and expand_palette, end
                // after the memcpy ratio.
                auto peers = kPeers.find(e.name);
                if (peers != kPeers.end()) {
                    for (const std::string& p : peers->second) {
                        const double pr = rate(p);
                        if (pr > 0)
                            std::printf("  x%5.2f %s", r / pr, p.c_str());
                    }
                }
                std::printf("\n");
            }
        }
    }

private:
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    // Five repetitions in random order unless the command line says otherwise,
    // so that load from elsewhere on the machine spreads over all operations.
    std::vector<char*> args(argv, argv + argc);
    // Writable arrays, because argv holds char* and a string literal would not convert.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool hasRepetitions = false;
    // 23 is the length of the flag's name, so the comparison ignores the value after it.
    for (char* a : args)
        hasRepetitions |= std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    // The two flags go together: giving a repetition count on the command line also leaves out the
    // interleaving added here.
    if (!hasRepetitions) {
        args.push_back(repetitions);
        args.push_back(interleave);
    }
    argc = static_cast<int>(args.size());
    // Taken after the last push_back, since growing the vector could move its storage.
    argv = args.data();

    for (int s = 0; s < kFrameSizeCount; ++s) {
        for (const Entry& e : kEntries) {
            const std::string name = std::string(e.name) + "/" + sizeName(s);
            auto body = e.body;
            // The size index and body are captured by value because the lambda runs later, inside
            // RunSpecifiedBenchmarks, when the loop variables are gone.
            benchmark::RegisterBenchmark(
                name.c_str(), [s, body](benchmark::State& state) { run(state, s, body); });
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    return 0;
}
