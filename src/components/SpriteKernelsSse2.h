#pragma once

#include <array>

#include "components/SpriteKernels.h"

namespace halvane::spritekernel::sse2 {

// SSE2 versions of the unscaled keyed rows, four pixels per step, bit-exact
// with keyedRowsScalar().
std::array<Row, kRenderModeCount> keyedRows();

}  // namespace halvane::spritekernel::sse2
