#pragma once

#include <cstdint>

#include "pixels/Layer32bpp.h"

namespace halvane {

// Full-width bands of one colour at random heights, the same within each
// whole second of local time.
struct BandSettings {
    float cover = 0.5f;
    std::int32_t minimumWidth = 8;
    std::int32_t maximumWidth = 32;
    std::uint32_t colour = 0;
    std::int32_t mode = 32;
};

// Draws the bands of time t into target (bands at least one row high).
void drawBands(Layer32bpp& target, const BandSettings& settings, float t);

}  // namespace halvane
