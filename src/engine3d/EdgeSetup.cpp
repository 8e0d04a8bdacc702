#include "engine3d/EdgeSetup.h"

#include <emmintrin.h>

#include <algorithm>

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

}  // namespace

int topCorner(const RasterRecord& record) {
    const int n = record.cornerCount;
    if (n < 2 || n > RasterRecord::kMaxCorners) {
        return -1;
    }
    int top = 0;
    bool flat = true;
    for (int i = 1; i < n; ++i) {
        flat = flat && record.corners[i].row == record.corners[0].row;
        if (record.corners[i].row < record.corners[top].row) {
            top = i;
        }
    }
    return flat ? -1 : top;
}

void polygonGradients(const RasterRecord& record, float gradients[kRasterValueCount]) {
    const RasterCorner* c = record.corners;
    if (record.cornerCount >= 3) {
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
    }
    std::fill(gradients, gradients + kRasterValueCount, 0.0f);
}

bool setupEdge(const RasterRecord& r, int from, int dir, int scanline, bool withValues,
               EdgeState& e) {
    const int n = r.cornerCount;
    int to = from;
    for (int guard = 0;; ++guard) {
        if (guard == n) {
            return false;
        }
        // The neighbour round the ring, without a division: from is in 0 to
        // n - 1 and dir is -1 or +1.
        to = from + dir;
        to = to < 0 ? n - 1 : to == n ? 0 : to;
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
    // In double: a corner pair one hair apart in y gives a step far beyond
    // 32 bits, and the first x must still come out right.
    const double dy = static_cast<double>(d.y) - c.y;
    const double prestep = static_cast<double>(c.row) - c.y;  // 0 <= prestep < 1
    e.step = nearest64(kOne16 / dy * (static_cast<double>(d.x) - c.x));
    e.x = nearest64(prestep * static_cast<double>(e.step) +
                    static_cast<double>(nearest64(c.x * kOne16)));
    if (withValues) {
        const float fdy = d.y - c.y;
        const float p = static_cast<float>(prestep);
        // a0-a3 in one register, lane for lane the operations of w below.
        const __m128 ca = _mm_loadu_ps(c.values);
        const __m128 sa = _mm_div_ps(_mm_sub_ps(_mm_loadu_ps(d.values), ca), _mm_set1_ps(fdy));
        _mm_storeu_ps(e.steps, sa);
        _mm_storeu_ps(e.values, _mm_add_ps(ca, _mm_mul_ps(_mm_set1_ps(p), sa)));
        static_assert(kValueW == 4 && kRasterValueCount == 5);
        e.steps[kValueW] = (d.values[kValueW] - c.values[kValueW]) / fdy;
        e.values[kValueW] = c.values[kValueW] + p * e.steps[kValueW];
    }
    e.end = to;
    e.height = d.row - scanline;
    return true;
}

}  // namespace halvane
