/*
 * Chooses between the scalar and SSE2 rasterizers according to the environment.
 */
#include "engine3d/RasterizerTable.h"
#include <cstdlib>
#include "engine3d/Rasterizers.h"
namespace halvane {
Rasterizer rasterizerFor(RasterizerKind kind) {
    // Read once, at the first call; setting SCALAR later changes nothing, and an empty value still
    // counts as set.
    static bool s = std::getenv("SCALAR") != nullptr;
    return s ? scalar::rasterizerFor(kind) : sse2::rasterizerFor(kind);
}
}  // namespace halvane
