#pragma once

#include <cstddef>

namespace halvane {
class LayerManager;
}

namespace halvane::detail {

// Pixel memory for a new layer: from the global LayerManager when there is
// one (`manager` is set to it, and the memory goes back to that same manager),
// otherwise from the general heap (`manager` is null, the layer frees it).
void* allocateLayerPixels(std::size_t bytes, LayerManager*& manager);
void releaseLayerPixels(void* pixels, LayerManager* manager);

}  // namespace halvane::detail
