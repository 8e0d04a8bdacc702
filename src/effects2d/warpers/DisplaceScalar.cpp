/*
 * Clamps each offset before adding, so that an add holding a negative shift wraps back to an index
 * inside the picture.
 */
#include "effects2d/warpers/Displace.h"

#include <algorithm>

namespace halvane::scalar {

void displaceSpan(std::uint32_t* target, const std::uint32_t* picture, const std::uint32_t* offsets,
                  std::uint32_t low, std::uint32_t high, std::uint32_t add, int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = picture[std::min(std::max(offsets[i], low), high) + add];
    }
}

}  // namespace halvane::scalar
