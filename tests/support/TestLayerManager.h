#pragma once

#include "pixels/LayerManager.h"
#include "pixels/LayerManagerScope.h"

namespace halvane::test {

// The window the test fixtures play in, as a config.txt would give it, and
// the screen slots their manager reserves for it.
inline constexpr int kTestWindowWidth = 320;
inline constexpr int kTestWindowHeight = 240;
inline constexpr int kTestScreenSlots = 16;

// A layer manager installed for the lifetime of a test or fixture, as the
// player installs its own: 256 x 256 layers come from its 64 KB pool, layers
// of the window's size from its screen pool, others from the heap. Declare it
// before anything that holds layers, so that it is destroyed after them.
class TestLayerManager {
public:
    // By default the pools of the test window: 8-bit layers of its size take
    // one screen slot, 32-bit ones four.
    explicit TestLayerManager(int slotCount64K = 64, int screenSlotCount = kTestScreenSlots,
                              int screenSlotBytes = kTestWindowWidth * kTestWindowHeight)
        : manager_(slotCount64K, screenSlotCount, screenSlotBytes), installed_(manager_) {}

    LayerManager& manager() { return manager_; }

private:
    LayerManager manager_;
    LayerManagerScope installed_;
};

}  // namespace halvane::test
