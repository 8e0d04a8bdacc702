/*
 * Blends colours channel by channel and rotates palettes; the one-colour blend defines the
 * arithmetic that the whole-palette version has to match.
 */
#include "components/PaletteKernels.h"

#include <array>
#include <cstring>

#include "components/PaletteKernelsSse2.h"

namespace halvane {

std::uint32_t blendChannels(std::uint32_t a, std::uint32_t b, float f) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        // From 10 towards 21, f = 0.5 gives 15.5, cut to 15; f = -2 gives -12, stored as 244.
        const auto v = static_cast<std::int32_t>((cb - ca) * f + ca);
        result |= (static_cast<std::uint32_t>(v) & 0xFF) << shift;
    }
    return result;
}

// SSE2 is the x86-64 baseline: the vector blend needs no processor check.
void blendPaletteEntries(Palette& dst, const Palette& a, const Palette& b, float f) {
    sse2::blendPaletteEntries(dst, a, b, f);
}

void rotatePaletteEntries(Palette& dst, const Palette& src, int shift) {
    // The mask also brings negative shifts into range: -1 becomes 255.
    const int s = shift & (Palette::kSize - 1);
    std::array<std::uint32_t, Palette::kSize> copy;  // dst may be src
    std::memcpy(copy.data(), src.entries, sizeof(src.entries));
    std::memcpy(dst.entries + s, copy.data(), (Palette::kSize - s) * sizeof(std::uint32_t));
    // The last s entries wrap round to the front; s = 0 copies nothing here.
    std::memcpy(dst.entries, copy.data() + (Palette::kSize - s), s * sizeof(std::uint32_t));
}

}  // namespace halvane
