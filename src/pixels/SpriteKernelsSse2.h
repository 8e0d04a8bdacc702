#pragma once

#include <array>

#include "pixels/SpriteKernels.h"

namespace halvane::spritekernel::sse2 {

// SSE2 versions of the unscaled keyed rows, four pixels per step, bit-exact
// with the scalar reference of SpriteKernelsScalar.h.
std::array<Row, kRenderModeCount> keyedRows();

// Alpha rows: groups of four pixels that are all transparent are skipped and
// groups that are all plain copies are stored at once; mixed groups go pixel
// by pixel. Bit-exact with the scalar rows.
void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n);
void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n);

}  // namespace halvane::spritekernel::sse2
