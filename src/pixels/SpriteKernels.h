#pragma once

// Row kernels of the sprite drawer. The render mode is chosen once per
// sprite: each table below holds one loop per mode, with the pixel operation
// of RenderModeOps.h inlined. Each call runs the widest variant the processor
// has, chosen once in SpriteKernels.cpp; all give the results of the plain
// reference in SpriteKernelsScalar.h.

#include <array>
#include <cstdint>

#include "pixels/RenderMode.h"

namespace halvane::spritekernel {

// Unscaled row: n pixels of src onto dst.
using Row = void (*)(std::uint32_t* dst, const std::uint32_t* src, int n);
// Scaled row: pixel i reads srcRow[(srcX + i * step) >> 16].
using ScaledRow = void (*)(std::uint32_t* dst, const std::uint32_t* srcRow, int n,
                           std::uint32_t srcX, std::uint32_t step);

// Plain kind, keyFlag 0: source pixels equal to 0 are skipped.
const std::array<Row, kRenderModeCount>& keyedRows();
const std::array<ScaledRow, kRenderModeCount>& keyedScaledRows();
// Plain kind, keyFlag 1, scaled: every pixel drawn (unscaled rows use the
// span operations).
const std::array<ScaledRow, kRenderModeCount>& opaqueScaledRows();

// Unscaled alpha kinds: pixel i drawn with the operation of its alpha value,
// the alpha byte of src[i] or map[i] (alphaOps below).
void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n);
void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n);

// The operation of an alpha value in the alpha kinds: 0-35 the render mode
// of that number (0 leaves d alone), 36-255 the plain copy.
const std::array<PixelOp, 256>& alphaOps();

}  // namespace halvane::spritekernel
