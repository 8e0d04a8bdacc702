#include "engine3d/RasterizerTable.h"

namespace halvane {

namespace {

// In RasterizerKind order.
constexpr Rasterizer kRasterizers[kRasterizerKindCount] = {
    nullptr,  // Texture32bpp
    nullptr,  // TextureAnysize32bpp
    nullptr,  // FlatColor
    nullptr,  // FlatPattern
    nullptr,  // Gouraud32bpp
    nullptr,  // DualTexture8bpp
    nullptr,  // Texture8bpp
    nullptr,  // Shade8bpp
};

}  // namespace

Rasterizer rasterizerFor(RasterizerKind kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kRasterizerKindCount ? kRasterizers[index] : nullptr;
}

}  // namespace halvane
