/*
 * Draws polygons through span drawers called by pointer. The kind is a template argument, so each
 * table entry is a complete rasterizer of one kind, and rasterizerFor only looks up the entry.
 * Within a call the record must be built first, because the drawer is picked from its render and
 * depth modes.
 */
#include "engine3d/EdgeWalker.h"
#include "engine3d/Material.h"
#include "engine3d/RasterRecord.h"
#include "engine3d/Rasterizers.h"
#include "engine3d/SpanDrawers.h"

namespace halvane::scalar {

namespace {

template <RasterizerKind Kind>
void rasterize(const RasterTarget& target, const Polygon& polygon) {
    RasterRecord record;
    if (buildRasterRecord(Kind, target, polygon, record)) {
        // Without depth entries every depth mode draws the whole span.
        const int depthMode = target.depth ? record.depthMode : kDepthNone;
        walkEdges(record, target, spanDrawerFor(Kind, record.rendu, depthMode));
    }
}

// In RasterizerKind order.
constexpr Rasterizer kRasterizers[kRasterizerKindCount] = {
    &rasterize<RasterizerKind::Texture32bpp>, &rasterize<RasterizerKind::TextureAnysize32bpp>,
    &rasterize<RasterizerKind::FlatColor>,    &rasterize<RasterizerKind::FlatPattern>,
    &rasterize<RasterizerKind::Gouraud32bpp>, &rasterize<RasterizerKind::DualTexture8bpp>,
    &rasterize<RasterizerKind::Texture8bpp>,  &rasterize<RasterizerKind::Shade8bpp>,
};

}  // namespace

// Gives null for a value outside the enum, so test the result before calling it.
Rasterizer rasterizerFor(RasterizerKind kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kRasterizerKindCount ? kRasterizers[index] : nullptr;
}

}  // namespace halvane::scalar
