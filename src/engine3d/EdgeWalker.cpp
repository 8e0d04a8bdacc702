/*
 * Follows a left and a right edge down from the polygon's top corner and turns the columns between
 * them into spans. Each pass covers the rows until the shorter edge ends, then replaces that edge
 * alone with the next one on its side. One SpanRecord is refilled for all spans, so its contents
 * hold only until the drawer returns.
 */
#include "engine3d/EdgeWalker.h"

#include <algorithm>

#include "engine3d/EdgeSetup.h"
#include "engine3d/RasterFixed.h"

namespace halvane::scalar {

void walkEdges(const RasterRecord& record, const RasterTarget& target, SpanDrawer drawer) {
    const int top = topCorner(record);
    if (top < 0) {
        return;
    }
    SpanRecord span;
    span.rendu = record.rendu;
    span.depthMode = target.depth ? record.depthMode : 3;
    span.record = &record;
    span.frameStamp = target.frameStamp;
    polygonGradients(record, span.gradients);

    int scanline = record.corners[top].row;
    EdgeState right;
    EdgeState left;
    if (!setupEdge(record, top, -1, scanline, false, right) ||
        !setupEdge(record, top, +1, scanline, true, left)) {
        return;
    }
    auto* const pixels = static_cast<std::uint8_t*>(target.pixels);
    const std::int64_t width = target.width;
    for (;;) {
        const int h = std::min(left.height, right.height);
        for (int i = 0; i < h; ++i, ++scanline) {
            // Rows only grow, so nothing below can be visible. Rows above the target are still
            // walked, undrawn, to keep x and the values in step.
            if (scanline >= target.height) {
                return;
            }
            const std::int64_t l = std::max<std::int64_t>(edgeColumn(left.x), 0);
            const std::int64_t r = std::min(edgeColumn(right.x), width);
            if (r > l && scanline >= 0) {
                // Moves the values from the exact edge to column l: an edge at x = 2.25 gives l =
                // 3 and prestep 0.75, and one at -2.5, cut to column 0, gives 2.5.
                const float prestep = static_cast<float>((l << kFrac16) - left.x) / kOne16;
                for (int k = 0; k < kRasterValueCount; ++k) {
                    span.values[k] = left.values[k] + prestep * span.gradients[k];
                }
                span.width = static_cast<std::int32_t>(r - l);
                span.offset = static_cast<std::int32_t>(scanline * width + l);
                span.colour = pixels + static_cast<std::ptrdiff_t>(span.offset) * record.pixelBytes;
                span.depth = target.depth ? target.depth + span.offset : nullptr;
                drawer(span);
            }
            right.x += right.step;
            left.x += left.step;
            for (int k = 0; k < kRasterValueCount; ++k) {
                left.values[k] += left.steps[k];
            }
        }
        // At least one height reaches 0 here, so each pass moves on to a new edge.
        left.height -= h;
        right.height -= h;
        if (right.height == 0 && !setupEdge(record, right.end, -1, scanline, false, right)) {
            return;
        }
        if (left.height == 0 && !setupEdge(record, left.end, +1, scanline, true, left)) {
            return;
        }
    }
}

}  // namespace halvane::scalar
