#pragma once

#include <cstdint>

namespace halvane {

// Lights an 8-bit height map with a movable 256 x 256 light map: the height
// gradient plus the offset from the light picks a light map byte (row from
// the horizontal term, column from the vertical one); out of range is 0.
// The border rows and columns of the target are not written.
void bumpLight(std::uint8_t* target, const std::uint8_t* bump, const std::uint8_t* light, int width,
               int height, int lightColumn, int lightRow);

}  // namespace halvane
