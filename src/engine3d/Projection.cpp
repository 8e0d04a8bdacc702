#include "engine3d/Projection.h"

#include <algorithm>

#include "engine3d/ProjectedVertex.h"

namespace halvane {

namespace {

// Every type's values are divided, not only those of the face that first
// transforms a vertex: a vertex shared by faces of different material types
// is transformed once per mesh and must serve all of them.
void projectAll(ProjectedVertex& p) {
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

void interpolateAll(ProjectedVertex& out, const ProjectedVertex& a, const ProjectedVertex& b,
                    float t) {
    out.u = a.u + t * (b.u - a.u);
    out.v = a.v + t * (b.v - a.v);
    out.secondU = a.secondU + t * (b.secondU - a.secondU);
    out.secondV = a.secondV + t * (b.secondV - a.secondV);
}

}  // namespace

Project projectFor(int) {
    return projectAll;
}

ClipInterpolate clipInterpolateFor(int) {
    return interpolateAll;
}

}  // namespace halvane
