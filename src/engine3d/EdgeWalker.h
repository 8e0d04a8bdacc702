#pragma once

#include "engine3d/RasterRecord.h"
#include "engine3d/RasterizerTable.h"

namespace halvane {

// The x-gradients of the five values over the plane of the polygon, from
// corners 0, 1 and 2. When those three are collinear (clipping can leave such
// a start), the first fan triangle (0, i, i + 1) with an area is used, and
// without any the gradients are 0.
void polygonGradients(const RasterRecord& record, float gradients[kRasterValueCount]);

// The one edge walker of every rasterizer: fills the polygon of `record`
// scanline by scanline in 16.16 fixed point and hands each span of at least
// one pixel to `drawer`. Corners run counter-clockwise on the screen (rows
// growing downwards); clockwise polygons give no spans. A pixel is covered
// when its centre-less corner (column X, row Y) lies on or right of the left
// edge and strictly left of the right edge, and Y lies from the top corner's
// row up to, not including, the bottom corner's: shared edges are drawn once.
// Spans are cut to the target, so rounding at the view's border never writes
// outside it.
void walkEdges(const RasterRecord& record, const RasterTarget& target, SpanDrawer drawer);

}  // namespace halvane
