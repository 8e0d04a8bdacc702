#pragma once

#include <cstdint>

namespace halvane {

// One 32-bit pixel value 0xAARRGGBB (the Color resource and colour constants).
struct Color {
    std::uint32_t value = 0;
};

}  // namespace halvane
