/*
 * Holds the sprite row loops in plain C++, one pixel at a time, which also finish the last pixels
 * of the SSE2 rows. Each loop is a template over the render mode, so the pixel operation is fixed
 * at compile time, and an integer sequence expands it into tables indexed by mode. The alpha rows
 * cannot fix the mode, as it changes per pixel, so they look it up in alphaOps.
 */
#include "pixels/SpriteKernelsScalar.h"

#include <utility>

#include "pixels/RenderModeOps.h"

namespace halvane::spritekernel::scalar {

namespace {

template <int M>
void keyedRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i];
        // The whole 32-bit value is compared, so a black pixel with a non-zero alpha byte is
        // drawn.
        if (s != 0) {
            dst[i] = modeOp<M>(s, dst[i]);
        }
    }
}

template <int M>
void keyedScaledRow(std::uint32_t* dst, const std::uint32_t* srcRow, int n, std::uint32_t srcX,
                    std::uint32_t step) {
    for (int i = 0; i < n; ++i) {
        // No bounds check: the caller must make sure that srcX + (n - 1) * step stays inside the
        // row. With srcX 0 and step 32768 the columns read are 0, 0, 1, 1.
        const std::uint32_t s = srcRow[srcX >> 16];
        srcX += step;
        if (s != 0) {
            dst[i] = modeOp<M>(s, dst[i]);
        }
    }
}

template <int M>
void opaqueScaledRow(std::uint32_t* dst, const std::uint32_t* srcRow, int n, std::uint32_t srcX,
                     std::uint32_t step) {
    for (int i = 0; i < n; ++i) {
        dst[i] = modeOp<M>(srcRow[srcX >> 16], dst[i]);
        srcX += step;
    }
}

template <int... M>
constexpr std::array<Row, kRenderModeCount> makeKeyedRows(std::integer_sequence<int, M...>) {
    // The pack runs 0, 1, 2 and so on, so entry M is the loop for mode M. Callers rely on this
    // when they index by mode.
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

// Built at compile time, so the tables are ready even for code that runs during static
// initialisation.
constexpr std::array<Row, kRenderModeCount> kKeyedRows = makeKeyedRows(Modes{});
constexpr std::array<ScaledRow, kRenderModeCount> kKeyedScaledRows = makeKeyedScaledRows(Modes{});
constexpr std::array<ScaledRow, kRenderModeCount> kOpaqueScaledRows = makeOpaqueScaledRows(Modes{});

}  // namespace

const std::array<Row, kRenderModeCount>& keyedRows() {
    return kKeyedRows;
}

const std::array<ScaledRow, kRenderModeCount>& keyedScaledRows() {
    return kKeyedScaledRows;
}

const std::array<ScaledRow, kRenderModeCount>& opaqueScaledRows() {
    return kOpaqueScaledRows;
}

void alphaChannelRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const auto& ops = alphaOps();
    for (int i = 0; i < n; ++i) {
        // Alpha 0 leaves the target as it is, whatever the colour bits hold.
        const std::uint32_t a = src[i] >> 24;
        if (a != 0) {
            dst[i] = ops[a](src[i], dst[i]);
        }
    }
}

void alphaMapRow(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* map, int n) {
    const auto& ops = alphaOps();
    for (int i = 0; i < n; ++i) {
        // Only the map decides: a source pixel equal to 0 is still drawn when its map byte is not
        // 0.
        if (map[i] != 0) {
            dst[i] = ops[map[i]](src[i], dst[i]);
        }
    }
}

}  // namespace halvane::spritekernel::scalar
