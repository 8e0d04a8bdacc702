#pragma once

#include "engine3d/RasterRecord.h"
#include "engine3d/RasterizerTable.h"

namespace halvane::scalar {

// The edge walker of the reference rasterizers: fills the polygon of
// `record` scanline by scanline in 16.16 fixed point and hands each span of
// at least one pixel to `drawer`. Corners run counter-clockwise on the
// screen (rows growing downwards); clockwise polygons give no spans. Pixel
// (X, Y) is covered when the left edge's x at scanline Y is at most X and
// the right edge's is greater, for Y from the top corner's row up to, not
// including, the bottom corner's, so polygons sharing an edge never draw a
// pixel twice. Spans are cut to the target: rounding at the view's border
// never writes outside it.
void walkEdges(const RasterRecord& record, const RasterTarget& target, SpanDrawer drawer);

}  // namespace halvane::scalar
