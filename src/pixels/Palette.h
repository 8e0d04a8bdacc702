#pragma once

#include <cstdint>

namespace halvane {

// 256 32-bit pixels indexed by an 8-bit pixel (1024 bytes). Loaded palettes
// hold 0x00RRGGBB; palette components may set the alpha bytes.
struct Palette {
    static constexpr int kSize = 256;

    std::uint32_t& operator[](std::uint8_t index) { return entries[index]; }
    std::uint32_t operator[](std::uint8_t index) const { return entries[index]; }

    std::uint32_t entries[kSize] = {};
};

}  // namespace halvane
