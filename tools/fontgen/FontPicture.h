#pragma once

#include "PcxWriter.h"

namespace halvane::fontgen {

// Cell geometry of the generated font.
inline constexpr int kCellWidth = 16;
inline constexpr int kCellHeight = 16;

// Palette indices used by the picture: 0 is the transparent background.
inline constexpr int kShadowIndex = 1;
inline constexpr int kBodyFirstIndex = 16;  // one shade per cell row

// Renders the 36 glyphs, each logical pixel a 2 x 2 block with a one-pixel
// drop shadow, shaded from pale yellow at the top to deep red at the bottom.
pcx::IndexedPicture buildFontPicture();

}  // namespace halvane::fontgen
