#include "pixels/LayerMemory.h"

#include <cstdlib>

#include "pixels/LayerManager.h"
#include "shell/Error.h"

namespace halvane::detail {

void* allocateLayerPixels(std::size_t bytes, bool& ownsSlot) {
    if (layerManager != nullptr) {
        ownsSlot = true;
        return layerManager->allocate(bytes);
    }
    ownsSlot = false;
    void* p = std::malloc(bytes > 0 ? bytes : 1);
    if (p == nullptr)
        throw error("Layer : out of memory");
    return p;
}

void releaseLayerPixels(void* pixels, bool ownsSlot, bool heapPixels) {
    if (ownsSlot) {
        if (layerManager != nullptr)
            layerManager->release(pixels);
    } else if (heapPixels) {
        std::free(pixels);
    }
}

}  // namespace halvane::detail
