#pragma once

#include <cstdint>

#include "pixels/PixelView32.h"

namespace halvane {

// 8 x 8 blocks whose pattern byte picks the resolution: 0-64 one block,
// 65-128 4 x 4 quarters, 129-192 2 x 2 parts, 193-255 every pixel, each
// filled with the image pixel at its top-left corner. Blocks past the right
// or bottom edge of the target are cut at the edge. The image and the
// pattern (patternStride bytes a row) cover at least the target's size.
void pixelize(const PixelView32& target, const ConstPixelView32& image, const std::uint8_t* pattern,
              int patternStride);

}  // namespace halvane
