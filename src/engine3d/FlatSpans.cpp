#include "engine3d/DepthSplit.h"
#include "engine3d/SpanDrawers.h"
#include "engine3d/SpanRuns.h"
#include "pixels/SpanOps.h"

namespace halvane {

namespace {

// The polygon's colour through the span fill: mode 32 a dword fill, other
// modes the constant blend.
template <int Depth>
void flatColorSpan(const SpanRecord& s) {
    auto* dst = static_cast<std::uint32_t*>(s.colour);
    const std::uint32_t colour = s.record->colour;
    const int mode = s.rendu & 0xFF;
    drawDepthSplit<Depth>(
        s, [=](int start, int count) { spanFill(dst + start, colour, count, mode); });
}

// The pattern pixel at the target pixel's own offset: mode 32 a plain copy,
// other modes the row blend.
template <int Depth>
void flatPatternSpan(const SpanRecord& s) {
    auto* dst = static_cast<std::uint32_t*>(s.colour);
    const auto* src = static_cast<const std::uint32_t*>(s.record->texture) + s.offset;
    const int mode = s.rendu & 0xFF;
    drawDepthSplit<Depth>(s, [=](int start, int count) {
        if (mode == kModeNormal) {
            spanCopyBytes(dst + start, src + start, count * 4);
        } else {
            spanBlendRow(dst + start, src + start, count, mode);
        }
    });
}

constexpr SpanDrawer kFlatColorSpans[4] = {&flatColorSpan<0>, &flatColorSpan<1>, &flatColorSpan<2>,
                                           &flatColorSpan<3>};
constexpr SpanDrawer kFlatPatternSpans[4] = {&flatPatternSpan<0>, &flatPatternSpan<1>,
                                             &flatPatternSpan<2>, &flatPatternSpan<3>};

}  // namespace

SpanDrawer flatColorDrawer(int depthMode) {
    return kFlatColorSpans[depthIndex(depthMode)];
}

SpanDrawer flatPatternDrawer(int depthMode) {
    return kFlatPatternSpans[depthIndex(depthMode)];
}

}  // namespace halvane
