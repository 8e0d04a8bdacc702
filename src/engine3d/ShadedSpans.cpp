/*
 * Supplies the span drawers for interpolated shades and colours. A drawer splits its span by depth
 * and draws each piece with drawShadedRun; the two functions at the end pick an instance by
 * depthIndex.
 */
#include "engine3d/DepthSplit.h"
#include "engine3d/SpanDrawers.h"
#include "engine3d/SpanRuns.h"
#include "engine3d/TexelWriters.h"

namespace halvane {

namespace {

using namespace texel;

template <typename Writer, int Depth>
void shadedSpan(const SpanRecord& s) {
    drawDepthSplit<Depth>(s,
                          [&s](int start, int count) { drawShadedRun<Writer>(s, start, count); });
}

template <typename Writer>
constexpr SpanDrawer kShadedSpans[4] = {&shadedSpan<Writer, 0>, &shadedSpan<Writer, 1>,
                                        &shadedSpan<Writer, 2>, &shadedSpan<Writer, 3>};

}  // namespace

SpanDrawer shadeDrawer(int depthMode) {
    return kShadedSpans<ShadeWriter>[depthIndex(depthMode)];
}

// Only the low byte of rendu decides between the Copy and Operation writers; higher bits are
// ignored.
SpanDrawer gouraudDrawer(int rendu, int depthMode) {
    const int depth = depthIndex(depthMode);
    return (rendu & 0xFF) == kModeNormal ? kShadedSpans<GouraudWriter<Copy>>[depth]
                                         : kShadedSpans<GouraudWriter<Operation>>[depth];
}

}  // namespace halvane
