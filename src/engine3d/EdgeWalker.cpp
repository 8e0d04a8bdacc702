#include "engine3d/EdgeWalker.h"

#include <algorithm>
#include <cmath>

#include "engine3d/RasterFixed.h"

namespace halvane {

namespace {

// Twice the signed area of the screen triangle (a, b, c), as the gradient
// formula's denominator.
float doubleArea(const RasterCorner& a, const RasterCorner& b, const RasterCorner& c) {
    return (a.x - c.x) * (b.y - c.y) - (b.x - c.x) * (a.y - c.y);
}

void triangleGradients(const RasterCorner& c0, const RasterCorner& c1, const RasterCorner& c2,
                       float area, float gradients[kRasterValueCount]) {
    const float inv = 1.0f / area;
    const float y12 = c1.y - c2.y;
    const float y02 = c0.y - c2.y;
    for (int k = 0; k < kRasterValueCount; ++k) {
        const float a02 = c0.values[k] - c2.values[k];
        const float a12 = c1.values[k] - c2.values[k];
        gradients[k] = (a02 * y12 - a12 * y02) * inv;
    }
}

// The right edge carries x only; the left edge x and the five values.
struct Edge {
    std::int64_t x = 0;  // 16.16
    std::int64_t step = 0;
    float values[kRasterValueCount] = {};
    float steps[kRasterValueCount] = {};
    int end = 0;     // corner the edge runs to
    int height = 0;  // scanlines left
};

// Sets up the edge that leaves corner `from` in direction `dir` (-1 the
// right edge, +1 the left one) at `scanline`: corners on the scanline are
// skipped; false when the walk has gone round past the bottom corner.
bool setupEdge(const RasterRecord& r, int from, int dir, int scanline, bool withValues, Edge& e) {
    const int n = r.cornerCount;
    int to = from;
    for (int guard = 0;; ++guard) {
        if (guard == n) {
            return false;
        }
        to = (from + dir + n) % n;
        const int row = r.corners[to].row;
        if (row < scanline) {
            return false;
        }
        if (row > scanline) {
            break;
        }
        from = to;
    }
    const RasterCorner& c = r.corners[from];
    const RasterCorner& d = r.corners[to];
    const double dy = static_cast<double>(d.y) - c.y;
    const double prestep = static_cast<double>(c.row) - c.y;  // 0 <= prestep < 1
    e.step = nearest64(kOne16 / dy * (static_cast<double>(d.x) - c.x));
    e.x = nearest64(prestep * static_cast<double>(e.step) +
                    static_cast<double>(nearest64(c.x * kOne16)));
    if (withValues) {
        const float fdy = d.y - c.y;
        for (int k = 0; k < kRasterValueCount; ++k) {
            e.steps[k] = (d.values[k] - c.values[k]) / fdy;
            e.values[k] = c.values[k] + static_cast<float>(prestep) * e.steps[k];
        }
    }
    e.end = to;
    e.height = d.row - scanline;
    return true;
}

}  // namespace

void polygonGradients(const RasterRecord& record, float gradients[kRasterValueCount]) {
    const RasterCorner* c = record.corners;
    float area = doubleArea(c[0], c[1], c[2]);
    if (area != 0.0f) {
        triangleGradients(c[0], c[1], c[2], area, gradients);
        return;
    }
    for (int i = 2; i + 1 < record.cornerCount; ++i) {
        area = doubleArea(c[0], c[i], c[i + 1]);
        if (area != 0.0f) {
            triangleGradients(c[0], c[i], c[i + 1], area, gradients);
            return;
        }
    }
    std::fill(gradients, gradients + kRasterValueCount, 0.0f);
}

void walkEdges(const RasterRecord& record, const RasterTarget& target, SpanDrawer drawer) {
    const int n = record.cornerCount;
    if (n < 2 || n > RasterRecord::kMaxCorners) {
        return;
    }
    int top = 0;
    bool flat = true;
    for (int i = 1; i < n; ++i) {
        if (record.corners[i].row != record.corners[0].row) {
            flat = false;
        }
        if (record.corners[i].row < record.corners[top].row) {
            top = i;
        }
    }
    if (flat) {
        return;
    }

    SpanRecord span;
    span.rendu = record.rendu;
    span.depthMode = target.depth ? record.depthMode : 3;
    span.record = &record;
    span.frameStamp = target.frameStamp;
    if (n >= 3) {
        polygonGradients(record, span.gradients);
    } else {
        std::fill(span.gradients, span.gradients + kRasterValueCount, 0.0f);
    }

    int scanline = record.corners[top].row;
    Edge right;
    Edge left;
    if (!setupEdge(record, top, -1, scanline, false, right) ||
        !setupEdge(record, top, +1, scanline, true, left)) {
        return;
    }
    auto* const pixels = static_cast<std::uint8_t*>(target.pixels);
    const std::int64_t width = target.width;
    for (;;) {
        const int h = std::min(left.height, right.height);
        for (int i = 0; i < h; ++i, ++scanline) {
            if (scanline >= target.height) {
                return;
            }
            std::int64_t l = (left.x + 0xFFFF) >> kFrac16;
            std::int64_t rgt = (right.x + 0xFFFF) >> kFrac16;
            l = std::max<std::int64_t>(l, 0);
            rgt = std::min(rgt, width);
            if (rgt > l && scanline >= 0) {
                const float prestep = static_cast<float>((l << kFrac16) - left.x) / kOne16;
                for (int k = 0; k < kRasterValueCount; ++k) {
                    span.values[k] = left.values[k] + prestep * span.gradients[k];
                }
                span.width = static_cast<std::int32_t>(rgt - l);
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

}  // namespace halvane
