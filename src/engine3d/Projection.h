#pragma once

#include "engine3d/ViewTransform.h"

namespace halvane {

// The perspective division of a material type: invZ, screenX, screenY and
// the per-vertex values the type carries divided by z (0, 1, 2: u, v; 3:
// secondV; 6: u, v, secondU; 8: all four; any other type: none).
Project projectFor(int materialId);
// The interpolation of the same values for vertices made by clipping.
ClipInterpolate clipInterpolateFor(int materialId);

}  // namespace halvane
