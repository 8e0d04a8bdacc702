#pragma once

#include <array>
#include <cstdint>

namespace halvane {

// Render modes: 0 nothing, 1-31 translucency levels (about i/32 of the source),
// 32 copy, 33 saturating add, 34 saturating subtract, 35 plain 32-bit add.
inline constexpr int kRenderModeCount = 36;
inline constexpr int kModeOff = 0;
inline constexpr int kModeGlenz25 = 8;
inline constexpr int kModeGlenz50 = 16;
inline constexpr int kModeGlenz75 = 24;
inline constexpr int kModeNormal = 32;
inline constexpr int kModeAdd = 33;
inline constexpr int kModeSub = 34;
inline constexpr int kModeAddNoSat = 35;

// A value outside 0-35 is ignored: it is treated as mode 0 and draws nothing.
// Every table lookup and span dispatch by mode goes through this.
constexpr int validRenderMode(int mode) {
    return (mode >= 0 && mode < kRenderModeCount) ? mode : kModeOff;
}

// Combines source pixel s with destination pixel d; the result replaces d.
using PixelOp = std::uint32_t (*)(std::uint32_t s, std::uint32_t d);

// Indexed by render mode 0-35.
extern const std::array<PixelOp, kRenderModeCount> modeTable;
// Indexed by an alpha value: 0-31 translucency levels (0 leaves d alone),
// 32-255 plain copy.
extern const std::array<PixelOp, 256> alphaTable;
// Indexed by k 0-31: translucency level 32 - k (0 plain copy, 31 level 1).
extern const std::array<PixelOp, 32> fogTable;

// The pixel operation of a mode, out-of-range modes giving mode 0.
inline PixelOp pixelOp(int mode) {
    return modeTable[validRenderMode(mode)];
}
inline std::uint32_t applyMode(int mode, std::uint32_t s, std::uint32_t d) {
    return pixelOp(mode)(s, d);
}

}  // namespace halvane
