#pragma once

#include "Model.h"

namespace modelgen {

// The shapes the tool writes, centred on the origin, with every visible edge
// flagged once and the diagonals that split quads left hidden. Sizes are in
// model units; detail counts are clamped to the smallest closed shape.

// 8 vertices, 12 faces (two per side, one group per side), 12 edges. u and v
// are the corner's x and y mapped from -size/2..size/2 to 0..1.
Model makeCube(float size);

// A globe of `rings` bands from pole to pole (at least 2) and `segments`
// columns (at least 3): 2 + (rings - 1) * segments vertices and
// 2 * segments * (rings - 1) faces. u runs with the longitude and v from the
// south pole (0) to the north pole (1). With seams, each latitude circle
// has one more vertex, a copy of its first at u = 1, so that a texture goes
// round once without a squeezed copy of itself in the last column.
Model makeSphere(float radius, int rings, int segments, bool seams = false);

// A ring about the Z axis: `rings` steps around the axis (at least 3) and
// `segments` steps around the tube (at least 3); rings * segments vertices,
// 2 * rings * segments faces, 2 * rings * segments edges. With seams, the
// first ring and the first step of every ring are repeated at u = 1 and
// v = 1: (rings + 1) * (segments + 1) vertices, the seam edges twice over.
Model makeTorus(float majorRadius, float minorRadius, int rings, int segments, bool seams = false);

// A flat square of columns x rows cells in the Z = 0 plane, facing +Z (the
// player's up): (columns + 1) * (rows + 1) vertices, 2 * columns * rows faces,
// one group per cell. u and v run from 0 to 1 across it.
Model makeGrid(float size, int columns, int rows);

}  // namespace modelgen
