#pragma once

// The parts of the edge walk that every rasterizer variant shares, so that
// all of them cover the same pixels with the same values (private to the
// rasterizers).

#include <cstdint>

#include "engine3d/RasterRecord.h"

namespace halvane {

// The top corner where the walk starts (the first, in slot order, with the
// smallest row), or -1 when there is nothing to walk: fewer than 2 corners,
// more than the record holds, or all corners on one row.
int topCorner(const RasterRecord& record);

// The x-gradients of the five values over the plane of the polygon, from
// corners 0, 1 and 2. When those three are collinear (clipping can leave such
// a start), the first fan triangle (0, i, i + 1) with an area is used, and
// without any (or with fewer than 3 corners) the gradients are 0.
void polygonGradients(const RasterRecord& record, float gradients[kRasterValueCount]);

// One edge of the walk, in 16.16 fixed point. The right edge carries x only,
// the left edge x and the five values.
struct EdgeState {
    std::int64_t x = 0;
    std::int64_t step = 0;
    float values[kRasterValueCount] = {};
    float steps[kRasterValueCount] = {};
    int end = 0;     // corner the edge runs to
    int height = 0;  // scanlines left
};

// Sets up the edge that leaves corner `from` in direction `dir` (-1 the right
// edge, +1 the left one) at `scanline`: corners on the scanline are skipped;
// false when the walk has gone round past the bottom corner.
//   step = nearest(65536 / (d.y - c.y) * (d.x - c.x))
//   x    = nearest((c.row - c.y) * step + nearest(c.x * 65536))
// and for the left edge each value's step per scanline (A_d - A_c) / (d.y -
// c.y) and its value at the first scanline A_c + (c.row - c.y) * step.
bool setupEdge(const RasterRecord& record, int from, int dir, int scanline, bool withValues,
               EdgeState& edge);

// The first covered column of a scanline for an edge x: the ceiling of the
// 16.16 value.
inline std::int64_t edgeColumn(std::int64_t x) {
    return (x + 0xFFFF) >> 16;
}

}  // namespace halvane
