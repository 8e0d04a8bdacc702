#include "engine3d/RasterizerTable.h"

#include "engine3d/Rasterizers.h"

namespace halvane {

namespace {

// In RasterizerKind order.
constexpr Rasterizer kRasterizers[kRasterizerKindCount] = {
    &rasterizeTexture32bpp, &rasterizeTextureAnysize32bpp, &rasterizeFlatColor,
    &rasterizeFlatPattern,  &rasterizeGouraud32bpp,        &rasterizeDualTexture8bpp,
    &rasterizeTexture8bpp,  &rasterizeShade8bpp,
};

}  // namespace

Rasterizer rasterizerFor(RasterizerKind kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kRasterizerKindCount ? kRasterizers[index] : nullptr;
}

}  // namespace halvane
