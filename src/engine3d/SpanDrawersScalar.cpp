/*
 * Gives the reference rasterizers a function that draws one span. Each drawer hands drawDepthSplit
 * a small callback, which receives the start and count of a piece to draw, counted from the span's
 * first pixel. spanDrawerFor chooses among ready-made instances, so writer and depth index are
 * settled before the first span.
 */
#include <algorithm>

#include "engine3d/DepthSplit.h"
#include "engine3d/SpanDrawers.h"
#include "engine3d/SpanRuns.h"
#include "engine3d/TexelWriters.h"
#include "engine3d/WriterChoice.h"
#include "pixels/SpanOps.h"

namespace halvane::scalar {

namespace {

using namespace texel;

// The split works from w and its x-gradient alone; colour and texture values stay with the
// callback, which must find its own from start.
template <int Depth, typename Run>
void splitSpan(const SpanRecord& s, Run&& run) {
    drawDepthSplit<Depth>(s.depth, s.frameStamp, s.values[kValueW], s.gradients[kValueW], s.width,
                          run);
}

template <typename Writer, int Depth>
void texturedSpan(const SpanRecord& s) {
    splitSpan<Depth>(s,
                     [&s](int start, int count) { drawPerspectiveRun<Writer>(s, start, count); });
}

// Differs from texturedSpan in the run it draws: one step per value over the whole piece instead
// of a new step for each perspective run.
template <typename Writer, int Depth>
void shadedSpan(const SpanRecord& s) {
    splitSpan<Depth>(s, [&s](int start, int count) { drawShadedRun<Writer>(s, start, count); });
}

// The polygon's colour through the span fill: mode 32 a dword fill, other
// modes the constant blend.
template <int Depth>
void flatColorSpan(const SpanRecord& s) {
    // s.colour points at the span's first pixel, so only start is added to it; the polygon's own
    // colour is the one in the record.
    auto* dst = static_cast<std::uint32_t*>(s.colour);
    const std::uint32_t colour = s.record->colour;
    const int mode = s.rendu & 0xFF;
    splitSpan<Depth>(s, [=](int start, int count) { spanFill(dst + start, colour, count, mode); });
}

// The pattern pixel at the target pixel's own offset: mode 32 a plain copy,
// other modes the row blend.
template <int Depth>
void flatPatternSpan(const SpanRecord& s) {
    auto* dst = static_cast<std::uint32_t*>(s.colour);
    // The texture pointer is the start of the whole pattern, unlike s.colour, which is at the span
    // already; hence the offset is added here and not above.
    const auto* src = static_cast<const std::uint32_t*>(s.record->texture) + s.offset;
    const int mode = s.rendu & 0xFF;
    splitSpan<Depth>(s, [=](int start, int count) {
        if (mode == kModeNormal) {
            spanCopyBytes(dst + start, src + start, count * 4);
        } else {
            spanBlendRow(dst + start, src + start, count, mode);
        }
    });
}

// Indexed by depth mode.
template <typename Writer>
constexpr SpanDrawer kTexturedSpans[4] = {&texturedSpan<Writer, 0>, &texturedSpan<Writer, 1>,
                                          &texturedSpan<Writer, 2>, &texturedSpan<Writer, 3>};
template <typename Writer>
constexpr SpanDrawer kShadedSpans[4] = {&shadedSpan<Writer, 0>, &shadedSpan<Writer, 1>,
                                        &shadedSpan<Writer, 2>, &shadedSpan<Writer, 3>};
constexpr SpanDrawer kFlatColorSpans[4] = {&flatColorSpan<0>, &flatColorSpan<1>, &flatColorSpan<2>,
                                           &flatColorSpan<3>};
constexpr SpanDrawer kFlatPatternSpans[4] = {&flatPatternSpan<0>, &flatPatternSpan<1>,
                                             &flatPatternSpan<2>, &flatPatternSpan<3>};

}  // namespace

// The choosers call the lambda with the writer type that rendu asks for. Kinds with a single
// writer name it directly, and the flat drawers read the mode from the span record when they run.
SpanDrawer spanDrawerFor(RasterizerKind kind, int rendu, int depthMode) {
    const int depth = depthIndex(depthMode);
    const auto textured = [depth]<typename Writer>() { return kTexturedSpans<Writer>[depth]; };
    const auto shaded = [depth]<typename Writer>() { return kShadedSpans<Writer>[depth]; };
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
            return kFlatColorSpans[depth];
        case RasterizerKind::FlatPattern:
            return kFlatPatternSpans[depth];
    }
    // A value outside the enum gets the flat colour drawer, so the result is not null.
    return kFlatColorSpans[depth];
}

}  // namespace halvane::scalar
