#include "pixels/SpriteKernels.h"

#include "pixels/SpriteKernelsScalar.h"
#include "pixels/SpriteKernelsSse2.h"

namespace halvane::spritekernel {

namespace {

std::array<PixelOp, 256> buildAlphaOps() {
    std::array<PixelOp, 256> ops{};
    for (int a = 0; a < 256; ++a) {
        ops[a] = modeTable[a < kRenderModeCount ? a : kModeNormal];
    }
    return ops;
}

}  // namespace

// SSE2 is the x86-64 baseline: the vector rows need no processor check. The
// scaled rows gather one source pixel at a time and have only the scalar form.
const std::array<Row, kRenderModeCount>& keyedRows() {
    static const std::array<Row, kRenderModeCount> rows = sse2::keyedRows();
    return rows;
}

const std::array<ScaledRow, kRenderModeCount>& keyedScaledRows() {
    return scalar::keyedScaledRows();
}

const std::array<ScaledRow, kRenderModeCount>& opaqueScaledRows() {
    return scalar::opaqueScaledRows();
}

void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    sse2::alphaChannelRow(dst, src, n);
}

void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n) {
    sse2::alphaMapRow(dst, src, map, n);
}

const std::array<PixelOp, 256>& alphaOps() {
    static const std::array<PixelOp, 256> ops = buildAlphaOps();
    return ops;
}

}  // namespace halvane::spritekernel
