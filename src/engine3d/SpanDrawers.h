#pragma once

// The span drawers of the reference rasterizers, one per kind and polygon,
// chosen by its render mode and depth mode (private to them).

#include "engine3d/RasterRecord.h"
#include "engine3d/RasterizerTable.h"

namespace halvane::scalar {

SpanDrawer spanDrawerFor(RasterizerKind kind, int rendu, int depthMode);

}  // namespace halvane::scalar
