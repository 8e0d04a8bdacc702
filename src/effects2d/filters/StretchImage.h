#pragma once

#include "pixels/PixelView32.h"

namespace halvane {

// The picture running out from one row or column.

// line = trunc(dimension * clamp(t, 0, 1)): the height for directions 0 and
// 1, the width for 2 and 3.
int stretchLine(int width, int height, int direction, float t);
// direction 0: rows line .. H - 1 copy row line; 1: rows 0 .. line - 1 copy
// row line; 2: columns 0 .. line - 1 copy column line; 3: columns line .. W - 1
// copy column line. A line one past the end stands for the last row or
// column. Other directions draw nothing.
void stretchImage(const PixelView32& image, int direction, int line);

}  // namespace halvane
