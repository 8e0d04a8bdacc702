/*
 * Routes layer pixels to the published manager or, without one, to malloc, and frees them by the
 * same route.
 */
#include "pixels/LayerMemory.h"

#include <cstdlib>

#include "base/Error.h"
#include "pixels/LayerManager.h"

namespace halvane::detail {

void* allocateLayerPixels(std::size_t bytes, LayerManager*& manager) {
    // The caller keeps this pointer for the release, since the global may have changed by then.
    manager = layerManager;
    if (manager != nullptr)
        return manager->allocate(bytes);
    void* p = std::malloc(bytes > 0 ? bytes : 1);
    if (p == nullptr)
        throw error("Layer : out of memory");
    return p;
}

void releaseLayerPixels(void* pixels, LayerManager* manager) {
    if (manager != nullptr) {
        manager->release(pixels);
    } else {
        std::free(pixels);
    }
}

}  // namespace halvane::detail
