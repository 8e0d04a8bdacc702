// Span operations: the SSE2 versions against the scalar reference on random
// data of every short length and a long span at unaligned starts, and the
// span fill / span copy dispatch by mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/CpuFeatures.h"
#include "pixels/RenderMode.h"
#include "pixels/SpanOps.h"
#include "pixels/SpanOpsAvx2.h"
#include "pixels/SpanOpsAvx512.h"
#include "pixels/SpanOpsScalar.h"
#include "pixels/SpanOpsSse2.h"

namespace halvane {
namespace {

class Random {
public:
    // The seed must not be 0: shifts and exclusive ors of 0 stay 0, and the generator would return
    // nothing else.
    explicit Random(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Each call moves the shared state on, so the data of later buffers depends on the order of
    // all calls before.
    std::vector<std::uint32_t> pixels(int n) {
        std::vector<std::uint32_t> v(n);
        for (auto& p : v)
            p = next();
        return v;
    }
    // Values in groups of four that are all 0, all opaque, all one level or
    // mixed, so every path of the vector code is taken.
    std::vector<std::uint8_t> alphaBytes(int n) {
        std::vector<std::uint8_t> v(n);
        for (int i = 0; i < n; i += 4) {
            // Kind and level are drawn once per group. Groups count from the start of the buffer,
            // so a span starting at offset 1 to 3 begins inside a group and also meets groups that
            // straddle its steps.
            const std::uint32_t kind = next() % 4;
            const std::uint32_t level = next() % 32;
            for (int j = i; j < i + 4 && j < n; ++j) {
                switch (kind) {
                    case 0:
                        v[j] = 0;
                        break;
                    case 1:
                        // Gives 32 to 255, the range in which the source pixel is copied whole.
                        v[j] = static_cast<std::uint8_t>(32 + next() % 224);
                        break;
                    case 2:
                        // One blend level from 0 to 31 for the whole group, so a vector path for
                        // equal levels can be taken.
                        v[j] = static_cast<std::uint8_t>(level);
                        break;
                    default:
                        v[j] = static_cast<std::uint8_t>(next());
                        break;
                }
            }
        }
        return v;
    }

private:
    std::uint32_t state_;
};

// Lengths 0-100 and one long span, each at start offsets 0-3 pixels; buffers
// end exactly at the span's end so an overrun is caught by the sanitizers.
template <typename Check>
void forEachSpan(Check check) {
    std::vector<int> lengths;
    for (int n = 0; n <= 100; ++n)
        lengths.push_back(n);
    // 4099 is 4096 + 3, so a long run of full vectors is followed by a tail of three pixels.
    lengths.push_back(4099);
    for (int n : lengths) {
        for (int offset = 0; offset < 4; ++offset)
            check(n, offset);
    }
}

// Each test runs the scalar code on one target and the vector code on an identical copy. Member
// order matters: dstSimd is copied from dstScalar, so it has to be declared after it. The offset
// pixels in front of the span are compared too and reveal a write before its start.
struct Buffers {
    std::vector<std::uint32_t> src, dstScalar, dstSimd;
    std::vector<std::uint8_t> map;
    Buffers(Random& r, int n, int offset)
        : src(r.pixels(n + offset)),
          dstScalar(r.pixels(n + offset)),
          dstSimd(dstScalar),
          map(r.alphaBytes(n + offset)) {}
};

// Covers all 36 valid modes plus one value just outside each end of the range, for which both
// versions must agree as well.
const int kModes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                      19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1, 36};

TEST(SpanOpsSse2, BlendsMatchScalarForEveryMode) {
    Random r(1);
    for (int mode : kModes) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // A failed ASSERT inside the lambda leaves only that call. The loop goes on with the next
        // length, so one fault can be reported many times.
        forEachSpan([&](int n, int off) {
            Buffers b(r, n, off);
            const std::uint32_t colour = r.next();
            scalar::spanBlendRow(b.dstScalar.data() + off, b.src.data() + off, n, mode);
            sse2::spanBlendRow(b.dstSimd.data() + off, b.src.data() + off, n, mode);
            ASSERT_EQ(b.dstScalar, b.dstSimd) << "row, n=" << n << " offset " << off;
            // Continues on the result of the row blend. The two targets were just found equal, so
            // a difference here belongs to the constant blend.
            scalar::spanBlendConstant(b.dstScalar.data() + off, colour, n, mode);
            sse2::spanBlendConstant(b.dstSimd.data() + off, colour, n, mode);
            ASSERT_EQ(b.dstScalar, b.dstSimd) << "constant, n=" << n << " offset " << off;
        });
    }
}

// Source and target are the same memory here, so a vector step must read its source pixels before
// it stores over them. Start 1 with 202 pixels ends exactly at the end of the 203-pixel buffer.
TEST(SpanOpsSse2, RowBlendInPlaceMatchesScalar) {
    Random r(2);
    for (int mode : {5, 16, 33, 34}) {
        std::vector<std::uint32_t> a = r.pixels(203), b = a;
        scalar::spanBlendRow(a.data() + 1, a.data() + 1, 202, mode);
        sse2::spanBlendRow(b.data() + 1, b.data() + 1, 202, mode);
        EXPECT_EQ(a, b) << "mode " << mode;
    }
}

// One vector variant of the alpha-map, alpha-channel and fog spans.
struct AlphaSpans {
    // The table is filled by position, so callers must list their functions in this order. The two
    // row-like members share a style but not a signature, while the fog entry takes depth before
    // colour.
    void (*alphamapConstant)(std::uint32_t*, std::uint32_t, int, const std::uint8_t*);
    void (*alphamapRow)(std::uint32_t*, const std::uint32_t*, int, const std::uint8_t*);
    void (*alphachannel)(std::uint32_t*, const std::uint32_t*, int);
    void (*fog)(std::uint32_t*, const std::uint32_t*, std::uint32_t, int);
};

// Runs four operations in a row on the same pair of targets. Each starts from the result of the
// one before, and the comparison after each step names the operation at fault.
void checkAlphaSpans(const AlphaSpans& v, std::uint32_t seed) {
    Random r(seed);
    forEachSpan([&](int n, int off) {
        Buffers b(r, n, off);
        const std::uint32_t colour = r.next();
        scalar::spanAlphamapConstant(b.dstScalar.data() + off, colour, n, b.map.data() + off);
        v.alphamapConstant(b.dstSimd.data() + off, colour, n, b.map.data() + off);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "alpha map constant, n=" << n << " offset " << off;

        scalar::spanAlphamapRow(b.dstScalar.data() + off, b.src.data() + off, n,
                                b.map.data() + off);
        v.alphamapRow(b.dstSimd.data() + off, b.src.data() + off, n, b.map.data() + off);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "alpha map row, n=" << n << " offset " << off;

        // Source alpha bytes from the same grouped generator.
        for (int i = 0; i < n + off; ++i) {
            // Keeps the random colours and puts the grouped map values into the top byte. Purely
            // random alphas would seldom give four equal or four opaque neighbours.
            b.src[i] = (b.src[i] & 0x00FFFFFF) | static_cast<std::uint32_t>(b.map[i]) << 24;
        }
        scalar::spanAlphachannel(b.dstScalar.data() + off, b.src.data() + off, n);
        v.alphachannel(b.dstSimd.data() + off, b.src.data() + off, n);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "alpha channel, n=" << n << " offset " << off;

        // Depth entries in groups: far (bits 16-23 set), cleared, or random near.
        std::vector<std::uint32_t> depth(n + off);
        // The kind is chosen per group of four, so whole groups can take the shortcut paths, while
        // the last kind mixes near and far entries.
        for (int i = 0; i < n + off; i += 4) {
            const std::uint32_t kind = r.next() % 4;
            for (int j = i; j < i + 4 && j < n + off; ++j) {
                const std::uint32_t x = r.next();
                // Fog strength comes from bits 11 to 15 and counts only if bits 16 to 23 are
                // clear. Setting bit 16 forces far. The mask 0xFF0007FF clears bits 11 to 23 for
                // full fog, and 0xFF00FFFF leaves a random strength.
                depth[j] = kind == 0   ? x | 0x00010000
                           : kind == 1 ? x & 0xFF0007FF
                           : kind == 2 ? x & 0xFF00FFFF
                                       : x;
            }
        }
        scalar::spanFog(b.dstScalar.data() + off, depth.data() + off, colour, n);
        v.fog(b.dstSimd.data() + off, depth.data() + off, colour, n);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "fog, n=" << n << " offset " << off;
    });
}

TEST(SpanOpsSse2, AlphaAndFogSpansMatchScalar) {
    // The functions follow the member order of AlphaSpans, and the number is the seed for the
    // random data.
    checkAlphaSpans(
        {sse2::spanAlphamapConstant, sse2::spanAlphamapRow, sse2::spanAlphachannel, sse2::spanFog},
        3);
}

TEST(SpanOpsSse2, FillPaletteAndByteSpansMatchScalar) {
    Random r(5);
    Palette palette;
    // Random entries make it very likely that a wrong index shows up as a wrong colour.
    for (auto& e : palette.entries)
        e = r.next();
    forEachSpan([&](int n, int off) {
        Buffers b(r, n, off);
        const std::uint32_t value = r.next();
        // Fill and palette expansion are compared separately, although the second overwrites the
        // same pixels as the first.
        scalar::spanFillDword(b.dstScalar.data() + off, value, n);
        sse2::spanFillDword(b.dstSimd.data() + off, value, n);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "fill, n=" << n;

        // The index bytes use the same offset as the pixels, so the byte source is read from
        // unaligned addresses too.
        std::vector<std::uint8_t> indices(n + off);
        for (auto& i : indices)
            i = static_cast<std::uint8_t>(r.next());
        scalar::spanExpandPalette(b.dstScalar.data() + off, indices.data() + off, palette, n);
        sse2::spanExpandPalette(b.dstSimd.data() + off, indices.data() + off, palette, n);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "palette, n=" << n;
    });
    // The byte spans at byte offsets, so the count need not be whole pixels.
    for (int n = 0; n <= 300; ++n) {
        for (int off = 0; off < 4; ++off) {
            std::vector<std::uint8_t> src(n + off), a(n + off);
            for (auto& x : src)
                x = static_cast<std::uint8_t>(r.next());
            for (auto& x : a)
                x = static_cast<std::uint8_t>(r.next());
            // The second target is copied before the scalar call changes the first one.
            std::vector<std::uint8_t> b = a;
            scalar::spanAddSaturate(a.data() + off, src.data() + off, n);
            sse2::spanAddSaturate(b.data() + off, src.data() + off, n);
            ASSERT_EQ(a, b) << "add, n=" << n;
            // The subtraction works on the sums just compared, which include many bytes already
            // stuck at 255.
            scalar::spanSubSaturate(a.data() + off, src.data() + off, n);
            sse2::spanSubSaturate(b.data() + off, src.data() + off, n);
            ASSERT_EQ(a, b) << "sub, n=" << n;
        }
    }
}

TEST(SpanOpsWide, Avx2MatchesScalar) {
    // Running AVX2 instructions on a processor without them would end the test program, so the
    // test is skipped there.
    if (!CpuFeatures::instance().avx2)
        GTEST_SKIP() << "no AVX2";
    Random r(6);
    // Runs through the valid modes only, each with its own trace label so a failure names the
    // mode.
    for (int mode = 0; mode < kRenderModeCount; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        forEachSpan([&](int n, int off) {
            Buffers b(r, n, off);
            const std::uint32_t colour = r.next();
            scalar::spanBlendRow(b.dstScalar.data() + off, b.src.data() + off, n, mode);
            avx2::spanBlendRow(b.dstSimd.data() + off, b.src.data() + off, n, mode);
            ASSERT_EQ(b.dstScalar, b.dstSimd) << "row, n=" << n << " offset " << off;
            scalar::spanBlendConstant(b.dstScalar.data() + off, colour, n, mode);
            avx2::spanBlendConstant(b.dstSimd.data() + off, colour, n, mode);
            ASSERT_EQ(b.dstScalar, b.dstSimd) << "constant, n=" << n << " offset " << off;
        });
    }
    checkAlphaSpans(
        {avx2::spanAlphamapConstant, avx2::spanAlphamapRow, avx2::spanAlphachannel, avx2::spanFog},
        9);
    // Draws fresh buffers for the fill. The byte spans below then continue on the filled targets.
    forEachSpan([&](int n, int off) {
        Buffers b(r, n, off);
        const std::uint32_t value = r.next();
        scalar::spanFillDword(b.dstScalar.data() + off, value, n);
        avx2::spanFillDword(b.dstSimd.data() + off, value, n);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "fill, n=" << n << " offset " << off;
        // Byte spans over whole pixels plus up to three bytes.
        const int bytes = n * 4 - off;
        // Negative only for an empty span with an offset. The return leaves the lambda, not the
        // test.
        if (bytes < 0)
            return;
        // Viewing pixels as bytes is allowed for character types. The source is offset by the same
        // number of bytes as the targets.
        auto* src = reinterpret_cast<const std::uint8_t*>(b.src.data()) + off;
        scalar::spanAddSaturate(reinterpret_cast<std::uint8_t*>(b.dstScalar.data()) + off, src,
                                bytes);
        avx2::spanAddSaturate(reinterpret_cast<std::uint8_t*>(b.dstSimd.data()) + off, src, bytes);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "add, bytes=" << bytes;
        scalar::spanSubSaturate(reinterpret_cast<std::uint8_t*>(b.dstScalar.data()) + off, src,
                                bytes);
        avx2::spanSubSaturate(reinterpret_cast<std::uint8_t*>(b.dstSimd.data()) + off, src, bytes);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "sub, bytes=" << bytes;
    });
}

TEST(SpanOpsWide, Avx512FillMatchesScalar) {
    // The fill asks only for the avx512 flag. The palette test below depends on a separate flag,
    // as a processor can have one without the other.
    if (!CpuFeatures::instance().avx512)
        GTEST_SKIP() << "no AVX-512";
    Random r(8);
    forEachSpan([&](int n, int off) {
        Buffers b(r, n, off);
        const std::uint32_t value = r.next();
        scalar::spanFillDword(b.dstScalar.data() + off, value, n);
        avx512::spanFillDword(b.dstSimd.data() + off, value, n);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "n=" << n << " offset " << off;
    });
}

TEST(SpanOpsWide, Avx512PaletteMatchesScalar) {
    if (!CpuFeatures::instance().avx512vbmi)
        GTEST_SKIP() << "no AVX-512 VBMI";
    Random r(7);
    Palette palette;
    for (auto& e : palette.entries)
        e = r.next();
    // The lengths lie just below, at and just above multiples of 64, the number of index bytes in
    // a 512-bit register. All are at least 63, so the four fixed indices below fit.
    std::vector<int> lengths = {63, 64, 65, 127, 128, 200, 4099};
    for (int n : lengths) {
        for (int off = 0; off < 4; ++off) {
            Buffers b(r, n, off);
            std::vector<std::uint8_t> indices(n + off);
            for (auto& i : indices)
                i = static_cast<std::uint8_t>(r.next());
            // Forces both ends of the palette and the step from 127 to 128, where bit 7 of the
            // index changes. Random data would not reliably place them in the short spans.
            indices[off] = 0;
            indices[off + 1] = 127;
            indices[off + 2] = 128;
            indices[off + 3] = 255;
            scalar::spanExpandPalette(b.dstScalar.data() + off, indices.data() + off, palette, n);
            avx512::spanExpandPalette(b.dstSimd.data() + off, indices.data() + off, palette, n);
            ASSERT_EQ(b.dstScalar, b.dstSimd) << "n=" << n << " offset " << off;
        }
    }
}

// The entry points others call, whichever variant this processor gets.
TEST(SpanOps, DispatchedSpansMatchScalar) {
    // Here the unqualified names are used, so the calls go through the public entry points and not
    // to a named variant.
    checkAlphaSpans({spanAlphamapConstant, spanAlphamapRow, spanAlphachannel, spanFog}, 11);
    Random r(12);
    Palette palette;
    for (auto& e : palette.entries)
        e = r.next();
    for (int n : {0, 1, 7, 33, 100, 4099}) {
        for (int mode : kModes) {
            // Offset 1 gives each span an unaligned start and leaves one pixel in front that must
            // not change.
            Buffers b(r, n, 1);
            const std::uint32_t colour = r.next();
            scalar::spanBlendRow(b.dstScalar.data() + 1, b.src.data() + 1, n, mode);
            spanBlendRow(b.dstSimd.data() + 1, b.src.data() + 1, n, mode);
            scalar::spanBlendConstant(b.dstScalar.data() + 1, colour, n, mode);
            spanBlendConstant(b.dstSimd.data() + 1, colour, n, mode);
            ASSERT_EQ(b.dstScalar, b.dstSimd) << "blends, mode " << mode << " n=" << n;
        }
        // Fresh buffers for the operations without a mode. Both targets get the same calls in the
        // same order.
        Buffers b(r, n, 1);
        scalar::spanFillDword(b.dstScalar.data() + 1, 0x12345678, n);
        spanFillDword(b.dstSimd.data() + 1, 0x12345678, n);
        scalar::spanAddSaturate(b.dstScalar.data() + 1, b.src.data() + 1, n * 4);
        spanAddSaturate(b.dstSimd.data() + 1, b.src.data() + 1, n * 4);
        // The buffer has n * 4 + 4 bytes and the span covers n * 4 + 2 of them, so it ends in the
        // middle of the last pixel.
        scalar::spanSubSaturate(b.dstScalar.data(), b.src.data(), n * 4 + 2);
        spanSubSaturate(b.dstSimd.data(), b.src.data(), n * 4 + 2);
        std::vector<std::uint8_t> indices(n + 1);
        for (auto& i : indices)
            i = static_cast<std::uint8_t>(r.next());
        // The indices start one byte in while the target starts at pixel 0, so source and target
        // have different alignment.
        scalar::spanExpandPalette(b.dstScalar.data(), indices.data() + 1, palette, n);
        spanExpandPalette(b.dstSimd.data(), indices.data() + 1, palette, n);
        ASSERT_EQ(b.dstScalar, b.dstSimd) << "n=" << n;
    }
}

// The bytes are computed in full 8 bits, target plus or minus source: 56 + 200 = 256 sticks at
// 255, and 99 - 100 sticks at 0. The exact fit 56 - 56 gives 0 without saturating.
TEST(SpanOps, ScalarByteSpansSaturateEveryByte) {
    const std::uint8_t s[] = {0, 1, 200, 255, 56, 100};
    std::uint8_t add[] = {255, 254, 100, 255, 200, 0};
    std::uint8_t sub[] = {255, 0, 100, 255, 56, 99};
    scalar::spanAddSaturate(add, s, 6);
    scalar::spanSubSaturate(sub, s, 6);
    EXPECT_EQ(std::vector<std::uint8_t>(add, add + 6),
              (std::vector<std::uint8_t>{255, 255, 255, 255, 255, 100}));
    EXPECT_EQ(std::vector<std::uint8_t>(sub, sub + 6),
              (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 0}));
}

struct DispatchCase {
    // Shown in the failure message to tell the cases apart.
    const char* name;
    int mode;
    bool fill;  // span fill with the colour, else span copy of the source
    std::uint32_t source, dest, want;
};

TEST(SpanOps, FillAndCopyDispatchByMode) {
    // The same mode can give different results by route. For 0x80 + 0x80 in mode 35, a copy
    // saturates each byte to 0xFF, while a fill adds whole pixels and lets the carries through. In
    // "copy sub" each byte is dest minus source: 0x20 - 0x10 = 0x10, and 0x20 - 0x30 stops at 0.
    const DispatchCase cases[] = {
        // A span copy saturates each byte, in mode 35 too.
        {"copy add", 33, false, 0x80808080, 0x80808080, 0xFFFFFFFF},
        {"copy addnosat", 35, false, 0x80808080, 0x80808080, 0xFFFFFFFF},
        {"copy sub", 34, false, 0x10203040, 0x20202020, 0x10000000},
        {"copy normal", 32, false, 0x12345678, 0xFFFFFFFF, 0x12345678},
        {"copy level", 16, false, 0x00FFFFFF, 0x00000000, 0x007F7F7F},
        {"copy off", 0, false, 0x12345678, 0xCAFEBABE, 0xCAFEBABE},
        {"copy invalid", 40, false, 0x12345678, 0xCAFEBABE, 0xCAFEBABE},
        // A span fill uses the pixel operation: 7-bit add, plain 32-bit add.
        {"fill add", 33, true, 0x00C8C8C8, 0x00C8C8C8, 0x01FFFFFE},
        {"fill addnosat", 35, true, 0x80808080, 0x80808080, 0x01010100},
        {"fill sub", 34, true, 0x000000FF, 0x00000000, 0xFF010100},
        {"fill normal", 32, true, 0x12345678, 0xFFFFFFFF, 0x12345678},
        {"fill off", 0, true, 0x12345678, 0xCAFEBABE, 0xCAFEBABE},
        {"fill invalid", -3, true, 0x12345678, 0xCAFEBABE, 0xCAFEBABE},
    };
    for (const DispatchCase& c : cases) {
        // 37 leaves a remainder for steps of 4, 8 and 16 pixels, so full vectors and a tail both
        // run. As all inputs are equal, each pixel must give the same result.
        std::vector<std::uint32_t> src(37, c.source), dst(37, c.dest);
        if (c.fill) {
            // A fill takes the source value as its colour and does not use the src buffer.
            spanFill(dst.data(), c.source, 37, c.mode);
        } else {
            spanCopy(dst.data(), src.data(), 37, c.mode);
        }
        for (std::uint32_t p : dst)
            ASSERT_EQ(p, c.want) << c.name;
    }
}

TEST(SpanOps, FogSpan) {
    const std::uint32_t colour = 0x00FFFFFF;
    // With bits 16 to 23 clear, the fog index k is bits 11 to 15, and the level is 32 - k. 0xF800
    // >> 11 = 31 gives level 1, 0x4000 >> 11 = 8 gives level 24, and 0x7FF >> 11 = 0 gives the fog
    // colour itself.
    const std::uint32_t depth[] = {0x00000000, 0x7F000000, 0x0000F800, 0x00010000,
                                   0x00800000, 0x00004000, 0x000007FF};
    // The target's alpha 0x11 shows which alpha byte survives: it stays where the pixel is left
    // alone, and the plain fog colour replaces it with 0.
    std::vector<std::uint32_t> dst(7, 0x11000000);
    spanFog(dst.data(), depth, colour, 7);
    EXPECT_EQ(dst[0], colour);                            // plain fog colour
    EXPECT_EQ(dst[1], colour);                            // stamp bits play no part
    EXPECT_EQ(dst[2], modeTable[1](colour, 0x11000000));  // bits 11-15 all set: level 1
    EXPECT_EQ(dst[3], 0x11000000u);                       // bits 16-23 set: left alone
    EXPECT_EQ(dst[4], 0x11000000u);
    EXPECT_EQ(dst[5], modeTable[24](colour, 0x11000000));  // k = 8: level 24
    EXPECT_EQ(dst[6], colour);
}

TEST(SpanOps, AlphaChannelSpan) {
    // The alpha bytes sit on the edges of the ranges: 0 for nothing, 1 for the lowest level, 0x20
    // for the first opaque value and 0xFF for the last. Over black, level 16 gives 0xFF / 2 = 0x7F
    // and level 1 gives 0xFF / 32 = 7.
    const std::uint32_t src[] = {0x00FFFFFF, 0x10FFFFFF, 0x20FFFFFF, 0xFF123456, 0x01FFFFFF};
    std::vector<std::uint32_t> dst(5, 0x00000000);
    spanAlphachannel(dst.data(), src, 5);
    EXPECT_EQ(dst[0], 0x00000000u);  // alpha 0: left alone
    EXPECT_EQ(dst[1], 0x007F7F7Fu);  // level 16
    EXPECT_EQ(dst[2], 0x20FFFFFFu);  // 32 and above: copied, alpha included
    EXPECT_EQ(dst[3], 0xFF123456u);
    EXPECT_EQ(dst[4], 0x00070707u);  // level 1
}

}  // namespace
}  // namespace halvane
