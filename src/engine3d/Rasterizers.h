#pragma once

#include "engine3d/RasterizerTable.h"

namespace halvane {

// The rasterizers of RasterizerTable, one per kind, in two variants that
// draw the same pixels: the plain reference and the SSE2 one that
// rasterizerFor hands out. Each builds the polygon's record
// (buildRasterRecord), chooses the span drawer of the material's render mode
// and depth mode once, and walks the edges. A polygon that cannot be drawn
// (see buildRasterRecord) leaves the target untouched.
namespace scalar {
Rasterizer rasterizerFor(RasterizerKind kind);
}  // namespace scalar

namespace sse2 {
Rasterizer rasterizerFor(RasterizerKind kind);
}  // namespace sse2

}  // namespace halvane
