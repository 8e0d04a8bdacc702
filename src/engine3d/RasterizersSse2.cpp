// The rasterizers with the walk and the span drawers inlined into one loop
// per kind and mode, and the values of a span carried four at a time in
// SSE2 registers. Every float operation is the reference's, lane for lane and
// in the same order (two divisions of one span share one divps), so the
// pixels and depth entries are the reference's bit for bit.

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "engine3d/DepthSplit.h"
#include "engine3d/EdgeSetup.h"
#include "engine3d/RasterFixed.h"
#include "engine3d/RasterRecord.h"
#include "engine3d/Rasterizers.h"
#include "engine3d/TexelWriters.h"
#include "engine3d/WriterChoice.h"
#include "pixels/SpanOps.h"

namespace halvane::sse2 {

namespace {

using namespace texel;

inline __m128 splat(float x) {
    return _mm_set1_ps(x);
}

// Lane 0 or lane 1 of v in every lane.
inline __m128 lane0(__m128 v) {
    return _mm_shuffle_ps(v, v, 0x00);
}
inline __m128 lane1(__m128 v) {
    return _mm_shuffle_ps(v, v, 0x55);
}

// Spans shorter than this are drawn one pixel at a time: the vector set-up
// would cost more than it saves.
constexpr int kVectorSpan = 8;

// 0, step, 2 step, 3 step: the offsets of four consecutive pixels.
inline __m128i ramp4(std::uint32_t step) {
    // The products wrap modulo 2^32 just as repeated addition does, so a negative step works
    // unchanged: 0xFFFFFFFF gives 0, -1, -2, -3.
    return _mm_setr_epi32(0, static_cast<int>(step), static_cast<int>(2 * step),
                          static_cast<int>(3 * step));
}

// Depth modes 0 and 2 with every pixel of the span visible, the common case:
// checked four entries at a time (unsigned, through the sign flip), writing
// them for mode 2 as it goes. False at the first hidden pixel; the entries
// written by then hold the new values, which the reference split that then
// redraws the span finds visible and writes again unchanged.
template <bool Write>
inline bool allVisible(std::uint32_t* depth, std::uint32_t z, std::uint32_t dz, int n) {
    int i = 0;
    if (n >= kVectorSpan) {
        // SSE2 compares 32-bit lanes as signed only. Flipping the top bit of both sides keeps the
        // unsigned order: 0x7FFFFFFF and 0x80000000 become -1 and 0.
        const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
        const __m128i step4 = _mm_set1_epi32(static_cast<int>(4 * dz));
        __m128i zv = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(z)), ramp4(dz));
        for (; i + 4 <= n; i += 4) {
            auto* p = reinterpret_cast<__m128i*>(depth + i);
            const __m128i stored = _mm_loadu_si128(p);
            const __m128i hidden =
                _mm_cmpgt_epi32(_mm_xor_si128(stored, bias), _mm_xor_si128(zv, bias));
            // A set bit means that at least one of the four stored entries is larger than its new
            // value; equal entries count as visible. Leaving before the store keeps this group as
            // it was.
            if (_mm_movemask_epi8(hidden) != 0) {
                return false;
            }
            if constexpr (Write) {
                _mm_storeu_si128(p, zv);
            }
            zv = _mm_add_epi32(zv, step4);
        }
    }
    // The rest of a span, or all of a short one, goes on where the vectors stopped: with n = 10, i
    // is 8 and the first value is z + 8 dz, the same bits as eight additions.
    for (std::uint32_t zi = z + static_cast<std::uint32_t>(i) * dz; i < n; ++i, zi += dz) {
        if (depth[i] > zi) {
            return false;
        }
        if constexpr (Write) {
            depth[i] = zi;
        }
    }
    return true;
}

// The writers drawn four pixels at a time; any other writer is the
// reference's own.
template <typename Writer>
struct FastWriter : Writer {};

// Plain copy from a texture 256 texels wide. This does not derive from the reference writer, so it
// has to declare its own Pixel and a write that the spans can call in the same way.
template <>
struct FastWriter<Texture32Writer<Fetch256, Copy>> {
    using Pixel = std::uint32_t;
    static void write(Pixel* dst, int n, const std::uint32_t* c, const std::int32_t* s,
                      const RasterRecord& r) {
        const auto* tex = static_cast<const std::uint32_t*>(r.texture);
        const auto du = static_cast<std::uint32_t>(s[0]);
        const auto dv = static_cast<std::uint32_t>(s[1]);
        int i = 0;
        if (n >= kVectorSpan) {
            __m128i u = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(c[0])), ramp4(du));
            __m128i v = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(c[1])), ramp4(dv));
            const __m128i du4 = _mm_set1_epi32(static_cast<int>(4 * du));
            const __m128i dv4 = _mm_set1_epi32(static_cast<int>(4 * dv));
            const __m128i column = _mm_set1_epi32(0xFF);
            const __m128i row = _mm_set1_epi32(0xFF00);
            for (; i + 4 <= n; i += 4) {
                alignas(16) std::uint32_t k[4];
                // Bits 16 to 23 of v become the row times 256 and the same bits of u the column,
                // so both wrap at 256: u = 0x30000 and v = 0x20000 give 0x203. SSE2 cannot load
                // from four indexes at once, so they go through memory.
                _mm_store_si128(reinterpret_cast<__m128i*>(k),
                                _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 8), row),
                                             _mm_and_si128(_mm_srli_epi32(u, 16), column)));
                dst[i] = tex[k[0]];
                dst[i + 1] = tex[k[1]];
                dst[i + 2] = tex[k[2]];
                dst[i + 3] = tex[k[3]];
                u = _mm_add_epi32(u, du4);
                v = _mm_add_epi32(v, dv4);
            }
        }
        std::uint32_t u = c[0] + static_cast<std::uint32_t>(i) * du;
        std::uint32_t v = c[1] + static_cast<std::uint32_t>(i) * dv;
        for (; i < n; ++i, u += du, v += dv) {
            dst[i] = tex[index256(u, v)];
        }
    }
};

// Three interpolated channels, each with its whole part from bit 16 up, are packed into one pixel.
// Nothing clamps them here: the second and third wrap at 256.
template <>
struct FastWriter<GouraudWriter<Copy>> {
    using Pixel = std::uint32_t;
    static void write(Pixel* dst, int n, const std::uint32_t* c, const std::int32_t* s,
                      const RasterRecord&) {
        const auto d0 = static_cast<std::uint32_t>(s[0]);
        const auto d1 = static_cast<std::uint32_t>(s[1]);
        const auto d2 = static_cast<std::uint32_t>(s[2]);
        int i = 0;
        if (n >= kVectorSpan) {
            __m128i c0 = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(c[0])), ramp4(d0));
            __m128i c1 = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(c[1])), ramp4(d1));
            __m128i c2 = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(c[2])), ramp4(d2));
            const __m128i s0 = _mm_set1_epi32(static_cast<int>(4 * d0));
            const __m128i s1 = _mm_set1_epi32(static_cast<int>(4 * d1));
            const __m128i s2 = _mm_set1_epi32(static_cast<int>(4 * d2));
            const __m128i high = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
            const __m128i green = _mm_set1_epi32(0xFF00);
            const __m128i blue = _mm_set1_epi32(0xFF);
            for (; i + 4 <= n; i += 4) {
                // The masked fields do not overlap, so adding them equals an OR: 0x400000,
                // 0x800000 and 0xFF0000 give 0x4080FF. The first mask also lets the top byte of c0
                // through.
                const __m128i px =
                    _mm_add_epi32(_mm_add_epi32(_mm_and_si128(c0, high),
                                                _mm_and_si128(_mm_srli_epi32(c1, 8), green)),
                                  _mm_and_si128(_mm_srli_epi32(c2, 16), blue));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), px);
                c0 = _mm_add_epi32(c0, s0);
                c1 = _mm_add_epi32(c1, s1);
                c2 = _mm_add_epi32(c2, s2);
            }
        }
        const std::uint32_t k = static_cast<std::uint32_t>(i);
        // The reference writer finishes from values moved on by i steps. Its count is 0 when n is
        // a multiple of four and at least 8.
        const std::uint32_t rest[3] = {c[0] + k * d0, c[1] + k * d1, c[2] + k * d2};
        GouraudWriter<Copy>::write(dst + i, n - i, rest, s, RasterRecord());
    }
};

// What every span of a polygon shares: the x-gradients of a0-a3 (one
// register) and of w, and the depth entries.
struct SpanBase {
    // Held by reference, so the record must outlive the span object; walk builds the span for one
    // call.
    const RasterRecord& record;
    __m128 ga;
    float gw;
    // May be null; rasterize then picks depth index 3, which does not touch it.
    std::uint32_t* depth;
    std::uint32_t stamp;
    std::int64_t dz;  // depth step per pixel

    SpanBase(const RasterRecord& r, const RasterTarget& t, const float* g)
        : record(r),
          ga(_mm_loadu_ps(g)),
          gw(g[kValueW]),
          depth(t.depth),
          stamp(t.frameStamp),
          dz(depthStep(g[kValueW])) {}

    // Calls run with the start and count of each piece to draw, start counted from the span's
    // first pixel and offset from the target's. Index 3 has no depth work; 0 and 2 first try the
    // whole span as one piece; 1 goes straight to the split.
    template <int Depth, typename Run>
    void split(int offset, int n, float w, Run&& run) const {
        if constexpr (Depth == 3) {
            run(0, n);
        } else {
            std::uint32_t* d = depth + offset;
            if constexpr (Depth == 0 || Depth == 2) {
                const DepthRamp ramp = depthRamp(w, dz, n);
                // No pixel has been drawn when this fails, so the split can start over from the
                // span's first pixel.
                if (allVisible<Depth == 2>(d, ramp.first | stamp, ramp.step, n)) {
                    run(0, n);
                    return;
                }
            }
            drawDepthSplit<Depth>(d, stamp, w, gw, n, run);
        }
    }
};

// Perspective runs of 16 from a/w at the run's first pixel; see
// scalar::drawPerspectiveRun.
template <typename Writer, int Depth>
struct TexturedSpan : SpanBase {
    using Pixel = typename Writer::Pixel;
    Pixel* pixels;

    TexturedSpan(const RasterRecord& r, const RasterTarget& t, const float* g)
        : SpanBase(r, t, g), pixels(static_cast<Pixel*>(t.pixels)) {}

    // a and w belong to the span's first pixel, not the piece's; run moves them on by start.
    void draw(int offset, int n, __m128 a, float w) const {
        Pixel* dst = pixels + offset;
        split<Depth>(offset, n, w, [&](int start, int count) { run(dst, start, count, a, w); });
    }

    // Coordinates are linear within a run and meet the true a/w at its end, up to float rounding.
    // The step (c_end - c) / n reduces to (65536 ga - c gw) / w_end, one division per run. With a
    // = 1, ga = 0, w = 1 and gw = 1/16, c is 65536, the numerator -4096 and the step -2048; after
    // 16 pixels c is 32768, which is 65536 / 2.
    void run(Pixel* dst, int start, int count, __m128 a, float w) const {
        const float fs = static_cast<float>(start);
        float wStart = w + fs * gw;
        int n = std::min(count, kPerspectiveRun);
        float runDw = static_cast<float>(n) * gw;
        float wEnd = wStart + runDw;
        // 65536 / w and 1 / w_end of the first run in one division.
        const __m128 q = _mm_div_ps(_mm_setr_ps(kOne16, 1.0f, 1.0f, 1.0f),
                                    _mm_setr_ps(wStart, wEnd, 1.0f, 1.0f));
        float inv = _mm_cvtss_f32(lane1(q));
        __m128 c = _mm_mul_ps(_mm_add_ps(a, _mm_mul_ps(splat(fs), ga)), lane0(q));
        __m128 numerator = _mm_sub_ps(_mm_mul_ps(ga, splat(kOne16)), _mm_mul_ps(c, splat(gw)));
        dst += start;
        for (;;) {
            const __m128 step = _mm_mul_ps(numerator, splat(inv));
            alignas(16) std::uint32_t ci[4];
            alignas(16) std::int32_t si[4];
            // The writer gets rounded copies while c stays a float, so the rounding to integers
            // does not add up from run to run.
            _mm_store_si128(reinterpret_cast<__m128i*>(ci), _mm_cvtps_epi32(c));
            _mm_store_si128(reinterpret_cast<__m128i*>(si), _mm_cvtps_epi32(step));
            c = _mm_add_ps(c, _mm_mul_ps(splat(static_cast<float>(n)), step));
            // Keeps the numerator equal to 65536 ga - c gw for the new c without computing it
            // afresh. In the example above it goes from -4096 to -2048.
            numerator = _mm_sub_ps(numerator, _mm_mul_ps(step, splat(runDw)));
            FastWriter<Writer>::write(dst, n, ci, si, record);
            count -= n;
            if (count == 0) {
                return;
            }
            dst += n;
            wStart = wEnd;
            // The last run takes what is left: 40 pixels are drawn as 16, 16 and 8.
            n = std::min(count, kPerspectiveRun);
            runDw = static_cast<float>(n) * gw;
            wEnd = wStart + runDw;
            inv = 1.0f / wEnd;
        }
    }
};

// One step per value over the whole run; see scalar::drawShadedRun.
template <typename Writer, int Depth>
struct ShadedSpan : SpanBase {
    using Pixel = typename Writer::Pixel;
    Pixel* pixels;

    ShadedSpan(const RasterRecord& r, const RasterTarget& t, const float* g)
        : SpanBase(r, t, g), pixels(static_cast<Pixel*>(t.pixels)) {}

    void draw(int offset, int n, __m128 a, float w) const {
        Pixel* dst = pixels + offset;
        split<Depth>(offset, n, w, [&](int start, int count) { run(dst, start, count, a, w); });
    }

    // A single step serves the whole piece, however long: the perspective is right at both ends
    // and linear between. Where depth splits a span, each piece gets its own start values and
    // step.
    void run(Pixel* dst, int start, int count, __m128 a, float w) const {
        const float fs = static_cast<float>(start);
        const float ws = w + fs * gw;
        const __m128 q =
            _mm_div_ps(_mm_setr_ps(kOne16, 1.0f, 1.0f, 1.0f),
                       _mm_setr_ps(ws, ws + static_cast<float>(count) * gw, 1.0f, 1.0f));
        const __m128i c =
            _mm_cvtps_epi32(_mm_mul_ps(_mm_add_ps(a, _mm_mul_ps(splat(fs), ga)), lane0(q)));
        // The numerator comes from the rounded c, unlike in TexturedSpan; using the float value
        // instead could change the low bits of the step.
        const __m128 numerator =
            _mm_sub_ps(_mm_mul_ps(ga, splat(kOne16)), _mm_mul_ps(_mm_cvtepi32_ps(c), splat(gw)));
        alignas(16) std::uint32_t ci[4];
        alignas(16) std::int32_t si[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(ci), c);
        _mm_store_si128(reinterpret_cast<__m128i*>(si),
                        _mm_cvtps_epi32(_mm_mul_ps(numerator, lane1(q))));
        FastWriter<Writer>::write(dst + start, count, ci, si, record);
    }
};

// One colour over the span: the interpolated values are ignored and w serves the depth split
// alone. The mode is tested per piece at run time, so the instances differ by depth index and not
// by mode.
template <int Depth>
struct FlatColorSpan : SpanBase {
    std::uint32_t* pixels;
    std::uint32_t colour;
    int mode;

    FlatColorSpan(const RasterRecord& r, const RasterTarget& t, const float* g)
        : SpanBase(r, t, g),
          pixels(static_cast<std::uint32_t*>(t.pixels)),
          colour(r.colour),
          mode(r.rendu & 0xFF) {}

    void draw(int offset, int n, __m128, float w) const {
        std::uint32_t* dst = pixels + offset;
        split<Depth>(offset, n, w, [&](int start, int count) {
            if (mode == kModeNormal) {
                std::fill_n(dst + start, count, colour);
            } else {
                spanFill(dst + start, colour, count, mode);
            }
        });
    }
};

// The pattern is read at the target pixel's own offset, so it must have the target's row length
// and cover the pixels drawn. In a target 320 wide, row 2 column 5 is pixel 645 of both; the
// pattern stays fixed to the screen while the polygon moves.
template <int Depth>
struct FlatPatternSpan : SpanBase {
    std::uint32_t* pixels;
    const std::uint32_t* pattern;
    int mode;

    FlatPatternSpan(const RasterRecord& r, const RasterTarget& t, const float* g)
        : SpanBase(r, t, g),
          pixels(static_cast<std::uint32_t*>(t.pixels)),
          pattern(static_cast<const std::uint32_t*>(r.texture)),
          mode(r.rendu & 0xFF) {}

    void draw(int offset, int n, __m128, float w) const {
        std::uint32_t* dst = pixels + offset;
        const std::uint32_t* src = pattern + offset;
        split<Depth>(offset, n, w, [&](int start, int count) {
            if (mode == kModeNormal) {
                spanCopyBytes(dst + start, src + start, count * 4);
            } else {
                spanBlendRow(dst + start, src + start, count, mode);
            }
        });
    }
};

// The walk of scalar::walkEdges with the span drawer inlined: the left
// edge's five values live in one register and one float.
template <typename Span>
void walk(const RasterRecord& record, const RasterTarget& target) {
    const int top = topCorner(record);
    if (top < 0) {
        return;
    }
    float g[kRasterValueCount];
    polygonGradients(record, g);
    const Span span(record, target, g);
    const __m128 ga = _mm_loadu_ps(g);
    const float gw = g[kValueW];

    int scanline = record.corners[top].row;
    EdgeState right;
    EdgeState left;
    // From the top corner the right edge follows the corners backwards and the left edge forwards.
    // Only the left edge asks for values, as a span starts there and the x-gradients give the
    // rest.
    if (!setupEdge(record, top, -1, scanline, false, right) ||
        !setupEdge(record, top, +1, scanline, true, left)) {
        return;
    }
    const std::int64_t width = target.width;
    for (;;) {
        // Both edges are straight for h rows, the smaller of their heights. With 10 rows on the
        // left and 4 on the right, the band has 4 rows; then the right edge is replaced and the
        // left goes on with 6.
        const int h = std::min(left.height, right.height);
        __m128 la = _mm_loadu_ps(left.values);
        const __m128 sa = _mm_loadu_ps(left.steps);
        float lw = left.values[kValueW];
        const float sw = left.steps[kValueW];
        std::int64_t xl = left.x;
        std::int64_t xr = right.x;
        std::int64_t rowOffset = scanline * width;
        // The walk ends at the target's last row.
        const bool bottom = scanline + h > target.height;
        // With 480 rows, scanline 470 and h = 20, ten rows are left. The max gives 0 when the walk
        // is already past the last row.
        const int rows = bottom ? std::max(target.height - scanline, 0) : h;
        for (int i = 0; i < rows; ++i, ++scanline, rowOffset += width) {
            const std::int64_t l = std::max<std::int64_t>(edgeColumn(xl), 0);
            const std::int64_t r = std::min(edgeColumn(xr), width);
            if (r > l && scanline >= 0) {
                // Moves the values from the exact edge position to the first drawn column. This
                // covers both the fraction and the part cut off at the left: xl at -2.5 pixels and
                // l = 0 give a prestep of 2.5.
                const float prestep = static_cast<float>((l << kFrac16) - xl) / kOne16;
                span.draw(static_cast<int>(rowOffset + l), static_cast<int>(r - l),
                          _mm_add_ps(la, _mm_mul_ps(splat(prestep), ga)), lw + prestep * gw);
            }
            // Rows that draw nothing, such as those above the target, must step the edges too, or
            // the rows after them would be shifted.
            xr += right.step;
            xl += left.step;
            la = _mm_add_ps(la, sa);
            lw += sw;
        }
        if (bottom) {
            return;
        }
        // The band worked on copies. They go back before the heights are tested, since an edge
        // that is not replaced goes on from them.
        left.x = xl;
        right.x = xr;
        left.height -= h;
        right.height -= h;
        // The scanline has moved on by h, so the next edge is set up for the row reached.
        if (right.height == 0 && !setupEdge(record, right.end, -1, scanline, false, right)) {
            return;
        }
        if (left.height == 0) {
            if (!setupEdge(record, left.end, +1, scanline, true, left)) {
                return;
            }
        } else {
            // A new left edge brings its own values; a continuing one needs those of the row
            // reached, because the next band loads them again.
            _mm_storeu_ps(left.values, la);
            left.values[kValueW] = lw;
        }
    }
}

using PolygonFill = void (*)(const RasterRecord& record, const RasterTarget& target);

// Entry d is the entire polygon loop for depth index d, so the indirect call happens once per
// polygon and the span code can be inlined below it.
template <template <typename, int> class Span, typename Writer>
constexpr PolygonFill kWriterFills[4] = {&walk<Span<Writer, 0>>, &walk<Span<Writer, 1>>,
                                         &walk<Span<Writer, 2>>, &walk<Span<Writer, 3>>};
template <template <int> class Span>
constexpr PolygonFill kFlatFills[4] = {&walk<Span<0>>, &walk<Span<1>>, &walk<Span<2>>,
                                       &walk<Span<3>>};

// depth must be 0 to 3, as it indexes the tables unchecked. rendu chooses the writer for
// Texture32bpp, TextureAnysize32bpp and Gouraud32bpp; the flat spans read their mode from the
// record instead.
PolygonFill fillFor(RasterizerKind kind, int rendu, int depth) {
    const auto textured = [depth]<typename Writer>() {
        return kWriterFills<TexturedSpan, Writer>[depth];
    };
    const auto shaded = [depth]<typename Writer>() {
        return kWriterFills<ShadedSpan, Writer>[depth];
    };
    switch (kind) {
        case RasterizerKind::Texture32bpp:
            return chooseTexture32(rendu, textured);
        case RasterizerKind::TextureAnysize32bpp:
            return chooseTextureAnysize(rendu, textured);
        case RasterizerKind::Texture8bpp:
            return textured.operator()<Texture8Writer>();
        case RasterizerKind::DualTexture8bpp:
            return textured.operator()<DualTextureWriter>();
        case RasterizerKind::Shade8bpp:
            return shaded.operator()<ShadeWriter>();
        case RasterizerKind::Gouraud32bpp:
            return chooseGouraud(rendu, shaded);
        case RasterizerKind::FlatColor:
            return kFlatFills<FlatColorSpan>[depth];
        case RasterizerKind::FlatPattern:
            return kFlatFills<FlatPatternSpan>[depth];
    }
    // Reached just by a value outside the enum, which gets the flat colour.
    return kFlatFills<FlatColorSpan>[depth];
}

template <RasterizerKind Kind>
void rasterize(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord record;
    if (buildRasterRecord(Kind, target, polygon, record)) {
        // Without depth entries index 3 is needed whatever the material asks for, since the other
        // indexes work on target.depth.
        const int depth = target.depth ? depthIndex(record.depthMode) : 3;
        fillFor(Kind, record.rendu, depth)(record, target);
    }
}

// In RasterizerKind order.
constexpr Rasterizer kRasterizers[kRasterizerKindCount] = {
    &rasterize<RasterizerKind::Texture32bpp>, &rasterize<RasterizerKind::TextureAnysize32bpp>,
    &rasterize<RasterizerKind::FlatColor>,    &rasterize<RasterizerKind::FlatPattern>,
    &rasterize<RasterizerKind::Gouraud32bpp>, &rasterize<RasterizerKind::DualTexture8bpp>,
    &rasterize<RasterizerKind::Texture8bpp>,  &rasterize<RasterizerKind::Shade8bpp>,
};

}  // namespace

Rasterizer rasterizerFor(RasterizerKind kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kRasterizerKindCount ? kRasterizers[index] : nullptr;
}

}  // namespace halvane::sse2
