/*
 * Blends the palette one entry at a time, as the yardstick for the vector version.
 */
#include "components/PaletteKernelsScalar.h"

#include "components/PaletteKernels.h"

namespace halvane::scalar {

void blendPaletteEntries(Palette& dst, const Palette& a, const Palette& b, float f) {
    for (int k = 0; k < Palette::kSize; ++k) {
        dst.entries[k] = blendChannels(a.entries[k], b.entries[k], f);
    }
}

}  // namespace halvane::scalar
