#pragma once

// Row kernels of the sprite drawer (private to components/). The render mode
// is chosen once per sprite: each table below holds one loop per mode, with
// the pixel operation inlined.

#include <array>
#include <cstdint>

#include "pixels/PixelOps.h"
#include "pixels/RenderMode.h"

namespace halvane::spritekernel {

// Pixel operation of render mode M on 0xAARRGGBB pixels (one pixel, or a
// vector of them).
template <int M, typename P>
inline P blend(P s, P d) {
    if constexpr (M == 0) {
        return d;
    } else if constexpr (M < 32) {
        return pixelop::level<M>(s, d);
    } else if constexpr (M == 32) {
        return s;
    } else if constexpr (M == 33) {
        return pixelop::addSaturate7(s, d);
    } else if constexpr (M == 34) {
        return pixelop::subSaturate7(s, d);
    } else {
        return pixelop::addWrap(s, d);
    }
}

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

// Scalar reference of the unscaled keyed rows, for the vector version's tests.
const std::array<Row, kRenderModeCount>& keyedRowsScalar();

// Unscaled alpha kinds: pixel i drawn with the operation of its alpha value,
// the alpha byte of src[i] or map[i] (alphaOps below).
void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n);
void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n);
namespace scalar {
void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n);
void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n);
}  // namespace scalar

// The operation of an alpha value in the alpha kinds: 0-35 the render mode
// of that number (0 leaves d alone), 36-255 the plain copy.
const std::array<PixelOp, 256>& alphaOps();

}  // namespace halvane::spritekernel
