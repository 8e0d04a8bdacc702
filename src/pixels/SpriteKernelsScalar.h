#pragma once

#include <array>
#include <cstdint>

#include "pixels/SpriteKernels.h"

namespace halvane::spritekernel::scalar {

// Plain one-pixel-at-a-time reference of every sprite row of
// SpriteKernels.h, with the same contracts. The vector versions must match
// these bit for bit.
const std::array<Row, kRenderModeCount>& keyedRows();
const std::array<ScaledRow, kRenderModeCount>& keyedScaledRows();
const std::array<ScaledRow, kRenderModeCount>& opaqueScaledRows();
void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n);
void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n);

}  // namespace halvane::spritekernel::scalar
