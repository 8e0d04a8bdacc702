#pragma once

#include "pixels/Palette.h"

namespace halvane::scalar {

// The reference of blendPaletteEntries (PaletteKernels.h), one entry at a time
// through blendChannels, with the same contract.
void blendPaletteEntries(Palette& dst, const Palette& a, const Palette& b, float f);

}  // namespace halvane::scalar
