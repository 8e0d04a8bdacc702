#include "pixels/RenderMode.h"

#include <utility>

#include "pixels/PixelOps.h"

namespace halvane {
namespace {

std::uint32_t keepDestination(std::uint32_t, std::uint32_t d) {
    return d;
}
std::uint32_t copySource(std::uint32_t s, std::uint32_t) {
    return s;
}
template <int L>
std::uint32_t levelOp(std::uint32_t s, std::uint32_t d) {
    return pixelop::level<L>(s, d);
}
std::uint32_t addSaturateOp(std::uint32_t s, std::uint32_t d) {
    return pixelop::addSaturate7(s, d);
}
std::uint32_t subSaturateOp(std::uint32_t s, std::uint32_t d) {
    return pixelop::subSaturate7(s, d);
}
std::uint32_t addWrapOp(std::uint32_t s, std::uint32_t d) {
    return pixelop::addWrap(s, d);
}

// Level 0 leaves d alone, levels 1-31 are the translucency forms.
template <std::size_t... L>
constexpr std::array<PixelOp, 32> makeLevels(std::index_sequence<L...>) {
    return {keepDestination, &levelOp<static_cast<int>(L) + 1>...};
}
constexpr std::array<PixelOp, 32> kLevels = makeLevels(std::make_index_sequence<31>());

constexpr std::array<PixelOp, kRenderModeCount> makeModeTable() {
    std::array<PixelOp, kRenderModeCount> table{};
    for (int i = 0; i < 32; ++i)
        table[i] = kLevels[i];
    table[kModeNormal] = copySource;
    table[kModeAdd] = addSaturateOp;
    table[kModeSub] = subSaturateOp;
    table[kModeAddNoSat] = addWrapOp;
    return table;
}

constexpr std::array<PixelOp, 256> makeAlphaTable() {
    std::array<PixelOp, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = i < 32 ? kLevels[i] : copySource;
    return table;
}

constexpr std::array<PixelOp, 32> makeFogTable() {
    std::array<PixelOp, 32> table{};
    table[0] = copySource;
    for (int k = 1; k < 32; ++k)
        table[k] = kLevels[32 - k];
    return table;
}

}  // namespace

const std::array<PixelOp, kRenderModeCount> modeTable = makeModeTable();
const std::array<PixelOp, 256> alphaTable = makeAlphaTable();
const std::array<PixelOp, 32> fogTable = makeFogTable();

}  // namespace halvane
