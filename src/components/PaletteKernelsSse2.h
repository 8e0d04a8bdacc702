#pragma once

#include "pixels/Palette.h"

namespace halvane::sse2 {

// SSE2 version of blendPaletteEntries (PaletteKernels.h, x86-64 baseline),
// four entries per step with the same float operations as blendChannels, so
// the results agree bit for bit with the scalar reference.
void blendPaletteEntries(Palette& dst, const Palette& a, const Palette& b, float f);

}  // namespace halvane::sse2
