#include "pixels/RenderMode.h"

#include <utility>

#include "pixels/RenderModeOps.h"

namespace halvane {
namespace {

template <int... M>
constexpr std::array<PixelOp, kRenderModeCount> makeModeTable(std::integer_sequence<int, M...>) {
    return {&modeOp<M, std::uint32_t>...};
}
constexpr std::array<PixelOp, kRenderModeCount> kModes =
    makeModeTable(std::make_integer_sequence<int, kRenderModeCount>());

// Alpha 0-31 are the translucency levels (0 leaves d alone), the rest copies.
constexpr std::array<PixelOp, 256> makeAlphaTable() {
    std::array<PixelOp, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = kModes[i < kModeNormal ? i : kModeNormal];
    return table;
}

// Fog k is level 32 - k: entry 0 is the plain copy.
constexpr std::array<PixelOp, 32> makeFogTable() {
    std::array<PixelOp, 32> table{};
    for (int k = 0; k < 32; ++k)
        table[k] = kModes[kModeNormal - k];
    return table;
}

}  // namespace

const std::array<PixelOp, kRenderModeCount> modeTable = kModes;
const std::array<PixelOp, 256> alphaTable = makeAlphaTable();
const std::array<PixelOp, 32> fogTable = makeFogTable();

}  // namespace halvane
