#pragma once

#include <cstddef>

namespace halvane::detail {

// Pixel memory for a new layer: from the global LayerManager when there is
// one (ownsSlot = true), otherwise from the general heap (ownsSlot = false,
// the layer frees it itself).
void* allocateLayerPixels(std::size_t bytes, bool& ownsSlot);
void releaseLayerPixels(void* pixels, bool ownsSlot, bool heapPixels);

}  // namespace halvane::detail
