#pragma once

#include <cstdint>

namespace halvane {

// A direct-colour pixel format: bits per pixel and the channel masks.
struct DisplayFormat {
    int bits = 32;
    std::uint32_t redMask = 0xff0000;
    std::uint32_t greenMask = 0xff00;
    std::uint32_t blueMask = 0xff;
    std::uint32_t alphaMask = 0;
};

// The one format of the player: 0x00RRGGBB in 32 bits, no alpha.
inline constexpr DisplayFormat kFormat32{32, 0xff0000, 0xff00, 0xff, 0};

}  // namespace halvane
