#pragma once

#include <algorithm>

#include "engine3d/ProjectedVertex.h"
#include "engine3d/ViewTransform.h"

namespace halvane {

// The perspective division of a vertex inside the view: invZ, screenX,
// screenY and all four per-vertex values divided by z. Every type's values
// are divided, not only those of the face that first transforms a vertex: a
// vertex shared by faces of different material types is transformed once
// per mesh and must serve all of them.
inline void projectVertex(ProjectedVertex& p) {
    const float invZ = 1.0f / p.camera.z;
    p.invZ = invZ;
    // |x| <= z inside the view, but x * (1 / z) may round one step past 1;
    // the rasterizers rely on corners within the view.
    p.screenX = std::clamp(p.camera.x * invZ, -1.0f, 1.0f);
    p.screenY = std::clamp(-p.camera.y * invZ, -1.0f, 1.0f);
    p.uOverZ = p.u * invZ;
    p.vOverZ = p.v * invZ;
    p.secondUOverZ = p.secondU * invZ;
    p.secondVOverZ = p.secondV * invZ;
}

// The projection of a material type: projectVertex for every type (the
// types 0, 1, 2 need u, v; 3 secondV; 6 u, v, secondU; 8 all four; 4 and 5
// none).
inline Project projectFor(int) {
    return projectVertex;
}
// The interpolation of the values for vertices made by clipping: all four,
// for every type.
ClipInterpolate clipInterpolateFor(int materialId);

}  // namespace halvane
