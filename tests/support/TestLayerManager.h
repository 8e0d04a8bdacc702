#pragma once

#include "pixels/LayerManager.h"
#include "pixels/LayerManagerScope.h"

namespace halvane::test {

// A layer manager installed for the lifetime of a test or fixture, as the
// player installs its own: 256 x 256 layers come from its 64 KB pool, layers
// of the window's size from its screen pool, others from the heap.
class TestLayerManager {
public:
    explicit TestLayerManager(int slotCount64K = 64, int screenSlotCount = 0,
                              int screenSlotBytes = 0)
        : manager_(slotCount64K, screenSlotCount, screenSlotBytes), installed_(manager_) {}

    LayerManager& manager() { return manager_; }

private:
    LayerManager manager_;
    LayerManagerScope installed_;
};

}  // namespace halvane::test
