#pragma once

#include "pixels/LayerManager.h"

namespace halvane {

// Publishes a manager as the program's one layer manager for the lifetime of
// the scope and puts the previous one back at its end, so that the player,
// the offline renderer and the tests install it the same way and never leave
// a dangling manager behind.
class LayerManagerScope {
public:
    explicit LayerManagerScope(LayerManager& manager) : previous_(layerManager) {
        layerManager = &manager;
    }
    ~LayerManagerScope() { layerManager = previous_; }
    LayerManagerScope(const LayerManagerScope&) = delete;
    LayerManagerScope& operator=(const LayerManagerScope&) = delete;

private:
    LayerManager* previous_;
};

}  // namespace halvane
