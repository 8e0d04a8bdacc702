#pragma once

#include <cstdint>
#include <memory>

#include "pixels/PixelView32.h"

namespace halvane {

// One fixed random direction per target pixel (8 to 32 pixels long); each
// non-zero source pixel is drawn that far out, scaled by 1 - intensity. The
// source is centred on the placement; its pixels use the directions in
// order, so it may hold at most as many pixels as the target.
struct BurstField {
    BurstField(int targetWidth, int targetHeight);

    // target is targetWidth x targetHeight.
    void draw(std::uint32_t* target, float intensity) const;

    std::unique_ptr<float[]> directions;  // dx, dy per target pixel
    ConstPixelView32 source;
    std::int32_t targetWidth;
    std::int32_t targetHeight;
    float placementX = 0.0f;
    float placementY = 0.0f;
    std::uint32_t seed = 1;
};

}  // namespace halvane
