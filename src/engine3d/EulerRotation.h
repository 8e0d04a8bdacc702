#pragma once

#include "engine3d/Matrix3.h"
#include "engine3d/Vector3.h"

namespace halvane {

// The rotation of a rotation track (a, b, c) in radians: Ry(b) * Rx(c) *
// Rz(a) in the row-vector convention, so a point turns about y by b, then
// about x by c, then about z by a.
Matrix3 makeRotation(float a, float b, float c);
inline Matrix3 makeRotation(Vector3 angles) {
    return makeRotation(angles.x, angles.y, angles.z);
}

}  // namespace halvane
