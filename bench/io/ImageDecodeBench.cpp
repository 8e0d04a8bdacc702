// Our picture decoders beside the peers on the same 640 x 480 picture, from
// the file bytes in memory to 32-bit pixels. Prints time ratios at the end
// (ours / peer: below 1 means ours is faster).
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stb/stb_image.h>
#include <turbojpeg.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "io/BmpDecoder.h"
#include "io/GifDecoder.h"
#include "io/JpegDecoder.h"
#include "io/PcxDecoder.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Palette.h"

namespace halvane::bench {
namespace {

// 307200 pixels. The giflib loop also uses this as its pixel count, so it relies on the test
// picture having exactly this size.
constexpr std::int64_t kPixels = static_cast<std::int64_t>(kWidth) * kHeight;

void setCounters(benchmark::State& state) {
    // Makes the library report pixels per second. The ratio table does not use this figure; it
    // compares times.
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// The loader's path for indexed pictures: decode, then expand into a layer.
std::unique_ptr<Layer32bpp> expandToLayer(const IndexedPicture& picture) {
    Palette palette;
    // Copies as many bytes as the destination array has, so the decoded palette must hold at least
    // that much even for a picture with fewer colours.
    std::memcpy(palette.entries, picture.palette.data(), sizeof palette.entries);
    auto layer = std::make_unique<Layer32bpp>(picture.width, picture.height);
    layer->expandPalette(picture.pixels.get(), palette, static_cast<int>(picture.pixelCount()));
    return layer;
}

// The picture and the layer are created and destroyed inside the loop, so allocation and release
// count towards the time, as they do for the peers.
void oursPcx(benchmark::State& state) {
    const auto& file = benchPictures().pcx;
    for (auto _ : state) {
        IndexedPicture picture;
        if (!decodePcx(file, picture)) {
            // The return after this matters: a range-based benchmark loop does not stop by itself
            // on an error. The failed run is then left out of the ratio table.
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(expandToLayer(picture));
    }
    setCounters(state);
}

void oursGif(benchmark::State& state) {
    const auto& file = benchPictures().gif;
    for (auto _ : state) {
        IndexedPicture picture;
        if (!decodeGif(file, picture)) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(expandToLayer(picture));
    }
    setCounters(state);
}

// A read position over bytes it does not own. pos never passes size, so size - pos cannot wrap
// around.
struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// giflib's read callback. It hands out at most what is left: with size 100, pos 96 and length 10
// it copies 4 bytes and returns 4. At the end it returns 0, which giflib sees as a short read.
int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(length), reader->size - reader->pos);
    std::memcpy(out, reader->data + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

// giflib: slurp the file, then expand the first image through its colour map.
void giflibGif(benchmark::State& state) {
    const auto& file = benchPictures().gif;
    for (auto _ : state) {
        MemoryReader reader{file.data(), file.size(), 0};
        int error = 0;
        // giflib keeps the pointer to the reader and reads through it until the file is closed, so
        // the reader must live as long as gif.
        GifFileType* gif = DGifOpen(&reader, readFromMemory, &error);
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
            state.SkipWithError("giflib failed");
            return;
        }
        const SavedImage& image = gif->SavedImages[0];
        // An image's own colour map takes precedence over the global one. The GIF made for this
        // benchmark has only the global map.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        // Zero-filled, so an index beyond the map's colour count gives black and not an undefined
        // value.
        std::uint32_t lut[256] = {};
        for (int i = 0; i < map->ColorCount; ++i) {
            const GifColorType& c = map->Colors[i];
            lut[i] = (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
        }
        // The buffer is left uninitialised because the loop below writes every pixel; clearing it
        // first would add time to giflib's result.
        auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(kPixels);
        for (std::int64_t i = 0; i < kPixels; ++i) {
            pixels[i] = lut[image.RasterBits[i]];
        }
        benchmark::DoNotOptimize(pixels.get());
        // Closing also frees the slurped image, so the raster must not be used after this. It
        // belongs to the timed work.
        DGifCloseFile(gif, &error);
    }
    setCounters(state);
}

// Shared by the stb_image benchmarks. channels is the number of bytes per pixel asked for, while n
// receives the number the file has and is not used.
void stbLoad(benchmark::State& state, const std::vector<std::uint8_t>& file, int channels) {
    for (auto _ : state) {
        int w = 0;
        int h = 0;
        int n = 0;
        unsigned char* pixels =
            stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, channels);
        if (pixels == nullptr) {
            state.SkipWithError(stbi_failure_reason());
            return;
        }
        benchmark::DoNotOptimize(pixels);
        // The pixels belong to stb_image's allocator and must go back through its own function.
        stbi_image_free(pixels);
    }
    setCounters(state);
}

void stbGif(benchmark::State& state) {
    stbLoad(state, benchPictures().gif, 4);
}
void stbBmp24(benchmark::State& state) {
    // range(0) is the Arg given at registration, here 3 or 4 bytes per pixel.
    stbLoad(state, benchPictures().bmp24, static_cast<int>(state.range(0)));
}
void stbBmp8(benchmark::State& state) {
    stbLoad(state, benchPictures().bmp8, static_cast<int>(state.range(0)));
}

// The loader's path for BMP: decode to true colour, then copy into a layer.
void oursBmp(benchmark::State& state, const std::vector<std::uint8_t>& file) {
    for (auto _ : state) {
        TrueColourPicture picture;
        if (decodeBmp(file, picture) != BmpStatus::ok) {
            state.SkipWithError("decode failed");
            return;
        }
        auto layer = std::make_unique<Layer32bpp>(picture.width, picture.height);
        layer->copy(picture.pixels.get(), static_cast<int>(picture.pixelCount()), 32);
        benchmark::DoNotOptimize(layer);
    }
    setCounters(state);
}
void oursBmp24(benchmark::State& state) {
    oursBmp(state, benchPictures().bmp24);
}
void oursBmp8(benchmark::State& state) {
    oursBmp(state, benchPictures().bmp8);
}
void oursBmpRle8(benchmark::State& state) {
    oursBmp(state, benchPictures().bmpRle8);
}

void oursJpeg(benchmark::State& state) {
    const auto& file = benchPictures().jpeg;
    for (auto _ : state) {
        JpegDecoder decoder;
        // The header has to be read before decoding, and the || skips decode() if that fails.
        if (!decoder.readHeader(file) || !decoder.decode()) {
            state.SkipWithError("decode failed");
            return;
        }
        auto layer = std::make_unique<Layer32bpp>(decoder.width(), decoder.height());
        // The rows are converted straight into the layer's own memory, so unlike the BMP path
        // there is no separate copy into the layer.
        decoder.convertRows(layer->pixels32());
        decoder.release();
        benchmark::DoNotOptimize(layer);
    }
    setCounters(state);
}

// TurboJPEG called directly: initialise, read the header, decode to 32-bit
// (or 24-bit) pixels, release.
void turboJpeg(benchmark::State& state) {
    const auto& file = benchPictures().jpeg;
    // An Arg of 4 selects 32-bit pixels; any other value means 24-bit, so the Arg must match the
    // byte count used for the pitch below.
    const int format = state.range(0) == 4 ? TJPF_BGRX : TJPF_BGR;
    for (auto _ : state) {
        tjhandle handle = tjInitDecompress();
        int w = 0;
        int h = 0;
        int sub = 0;
        int space = 0;
        tjDecompressHeader3(handle, file.data(), file.size(), &w, &h, &sub, &space);
        // Rounds each row up to a multiple of 4 bytes. For a width of 640 that is 1920 at 3 bytes
        // per pixel and 2560 at 4; a width of 641 at 3 bytes would go from 1923 to 1924.
        const std::size_t pitch =
            (static_cast<std::size_t>(w) * state.range(0) + 3) & ~std::size_t{3};
        auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(pitch * h);
        if (tjDecompress2(handle, file.data(), file.size(), pixels.get(), w,
                          static_cast<int>(pitch), h, format, 0) != 0) {
            state.SkipWithError(tjGetErrorStr2(handle));
        }
        benchmark::DoNotOptimize(pixels.get());
        tjDestroy(handle);
    }
    setCounters(state);
}

// These names are also the keys of the ratio table, and each Arg adds its value, as in
// bmp24/stb_image/3. A name changed here but not in printRatios shows up there as "not run".
BENCHMARK(oursPcx)->Name("pcx/ours");
BENCHMARK(oursGif)->Name("gif/ours");
BENCHMARK(giflibGif)->Name("gif/giflib");
BENCHMARK(stbGif)->Name("gif/stb_image");
BENCHMARK(oursBmp24)->Name("bmp24/ours");
BENCHMARK(stbBmp24)->Name("bmp24/stb_image")->Arg(3)->Arg(4);
BENCHMARK(oursBmp8)->Name("bmp8/ours");
BENCHMARK(stbBmp8)->Name("bmp8/stb_image")->Arg(3)->Arg(4);
BENCHMARK(oursBmpRle8)->Name("bmprle8/ours");
BENCHMARK(oursJpeg)->Name("jpeg/ours");
BENCHMARK(turboJpeg)->Name("jpeg/turbojpeg")->Arg(3)->Arg(4);

// Remembers the time per iteration of every run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The base class still prints the usual console table.
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            // A failed run stores no time, so its ratios are printed as "not run".
            if (run.error_occurred) {
                continue;
            }
            // A single run counts only while no median is known for that name, which covers a
            // command line that sets the repetitions to 1. run_name lacks the aggregate's suffix,
            // so the median lands under the same key as the plain runs.
            if (run.run_type == Run::RT_Iteration && !medians_.count(run.run_name.str())) {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
                medians_.insert(run.run_name.str());
            }
        }
    }

    // Must run after the benchmarks, since ReportRuns fills the times.
    void printRatios() const {
        std::printf("\nTime ratios (ours / peer; below 1.00 means ours is faster)\n");
        auto ratio = [&](const char* ours, const char* peer) {
            const auto a = times_.find(ours);
            const auto b = times_.find(peer);
            // Either side can be absent, for example when a filter on the command line leaves it
            // out.
            if (a == times_.end() || b == times_.end()) {
                std::printf("  %-18s vs %-26s  (not run)\n", ours, peer);
                return;
            }
            // The time unit cancels out, as no benchmark here sets its own. 1.2 for ours against
            // 2.0 for the peer prints 0.600.
            std::printf("  %-18s vs %-26s  %.3f\n", ours, peer, a->second / b->second);
        };
        ratio("gif/ours", "gif/giflib");
        ratio("gif/ours", "gif/stb_image");
        ratio("bmp24/ours", "bmp24/stb_image/3");
        ratio("bmp24/ours", "bmp24/stb_image/4");
        ratio("bmp8/ours", "bmp8/stb_image/3");
        ratio("bmp8/ours", "bmp8/stb_image/4");
        ratio("bmprle8/ours", "bmp8/stb_image/4");
        ratio("jpeg/ours", "jpeg/turbojpeg/4");
        ratio("jpeg/ours", "jpeg/turbojpeg/3");
        // PCX has no peer here, so our own GIF decoder serves as the yardstick.
        ratio("pcx/ours", "gif/ours");
        std::printf(
            "  (stb_image reads no RLE8, so bmprle8 is set beside stb's uncompressed 8-bit read;\n"
            "   all four pictures are 640 x 480, so pcx/gif is also the per-pixel ratio)\n");
    }

private:
    std::map<std::string, double> times_;
    // Names whose stored time is a median, which a later single run must not overwrite.
    std::set<std::string> medians_;
};

}  // namespace
}  // namespace halvane::bench

int main(int argc, char** argv) {
    // The contenders run interleaved, several times each, and the medians are
    // compared, so that a busy machine slows all of them alike. Flags given
    // on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    // Writable arrays and not string literals, because the argument list holds char pointers. They
    // have to stay alive while Initialize reads them.
    char repetitions[] = "--benchmark_repetitions=7";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.2";
    // Goes in right after the program name, ahead of the user's flags. The library lets the last
    // value of a flag count.
    args.insert(args.begin() + 1, {repetitions, interleave, aggregates, minTime});
    // Initialize takes the count by address and lowers it as it removes the flags it recognises.
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Every contender allocates its picture each time. Keep freed memory in
    // the heap so that no run pays for the kernel handing pages back, which
    // otherwise depends on how many large buffers a contender happens to use.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    // Free memory at the top of the heap goes back to the kernel only beyond this size. 512 << 20
    // is 536870912, which still fits mallopt's int parameter.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    halvane::bench::benchPictures();  // encode once, outside the timings
    halvane::bench::RatioReporter reporter;
    // Passing the reporter replaces the default console output and lets it collect the times that
    // printRatios needs.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
