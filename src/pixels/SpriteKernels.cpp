#include "pixels/SpriteKernels.h"

#include <utility>

#include "pixels/SpriteKernelsSse2.h"

namespace halvane::spritekernel {

namespace {

template <int M>
void keyedRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i];
        if (s != 0) {
            dst[i] = blend<M>(s, dst[i]);
        }
    }
}

template <int M>
void keyedScaledRow(std::uint32_t* dst, const std::uint32_t* srcRow, int n, std::uint32_t srcX,
                    std::uint32_t step) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = srcRow[srcX >> 16];
        srcX += step;
        if (s != 0) {
            dst[i] = blend<M>(s, dst[i]);
        }
    }
}

template <int M>
void opaqueScaledRow(std::uint32_t* dst, const std::uint32_t* srcRow, int n, std::uint32_t srcX,
                     std::uint32_t step) {
    for (int i = 0; i < n; ++i) {
        dst[i] = blend<M>(srcRow[srcX >> 16], dst[i]);
        srcX += step;
    }
}

template <int... M>
constexpr std::array<Row, kRenderModeCount> makeKeyedRows(std::integer_sequence<int, M...>) {
    return {&keyedRow<M>...};
}
template <int... M>
constexpr std::array<ScaledRow, kRenderModeCount> makeKeyedScaledRows(
    std::integer_sequence<int, M...>) {
    return {&keyedScaledRow<M>...};
}
template <int... M>
constexpr std::array<ScaledRow, kRenderModeCount> makeOpaqueScaledRows(
    std::integer_sequence<int, M...>) {
    return {&opaqueScaledRow<M>...};
}

using Modes = std::make_integer_sequence<int, kRenderModeCount>;

constexpr std::array<Row, kRenderModeCount> kKeyedRowsScalar = makeKeyedRows(Modes{});
constexpr std::array<ScaledRow, kRenderModeCount> kKeyedScaledRows = makeKeyedScaledRows(Modes{});
constexpr std::array<ScaledRow, kRenderModeCount> kOpaqueScaledRows = makeOpaqueScaledRows(Modes{});

std::array<PixelOp, 256> buildAlphaOps() {
    std::array<PixelOp, 256> ops{};
    for (int a = 0; a < 256; ++a) {
        ops[a] = modeTable[a < kRenderModeCount ? a : kModeNormal];
    }
    return ops;
}

}  // namespace

namespace scalar {

void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const auto& ops = alphaOps();
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = src[i] >> 24;
        if (a != 0) {
            dst[i] = ops[a](src[i], dst[i]);
        }
    }
}

void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n) {
    const auto& ops = alphaOps();
    for (int i = 0; i < n; ++i) {
        if (map[i] != 0) {
            dst[i] = ops[map[i]](src[i], dst[i]);
        }
    }
}

}  // namespace scalar

void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    sse2::alphaChannelRow(dst, src, n);
}

void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n) {
    sse2::alphaMapRow(dst, src, map, n);
}

const std::array<Row, kRenderModeCount>& keyedRows() {
    static const std::array<Row, kRenderModeCount> rows = sse2::keyedRows();
    return rows;
}

const std::array<Row, kRenderModeCount>& keyedRowsScalar() {
    return kKeyedRowsScalar;
}

const std::array<ScaledRow, kRenderModeCount>& keyedScaledRows() {
    return kKeyedScaledRows;
}

const std::array<ScaledRow, kRenderModeCount>& opaqueScaledRows() {
    return kOpaqueScaledRows;
}

const std::array<PixelOp, 256>& alphaOps() {
    static const std::array<PixelOp, 256> ops = buildAlphaOps();
    return ops;
}

}  // namespace halvane::spritekernel
