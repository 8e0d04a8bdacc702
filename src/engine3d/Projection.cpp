/*
 * Supplies the blend that gives a vertex made by clipping its texture values, whatever the
 * material id.
 */
#include "engine3d/Projection.h"

namespace halvane {

namespace {

void interpolateAll(ProjectedVertex& out, const ProjectedVertex& a, const ProjectedVertex& b,
                    float t) {
    // With t = 0.25, u values 0.2 and 0.6 give 0.3. These values are not yet divided by z, so a
    // linear blend is exact.
    out.u = a.u + t * (b.u - a.u);
    out.v = a.v + t * (b.v - a.v);
    out.secondU = a.secondU + t * (b.secondU - a.secondU);
    out.secondV = a.secondV + t * (b.secondV - a.secondV);
}

}  // namespace

ClipInterpolate clipInterpolateFor(int) {
    return interpolateAll;
}

}  // namespace halvane
