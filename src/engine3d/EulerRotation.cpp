/*
 * Writes out the product of the three axis rotations term by term. Zero angles give the identity;
 * a = pi/2 alone makes row 0 (0, 1, 0), turning x onto y.
 */
#include "engine3d/EulerRotation.h"

#include <cmath>

namespace halvane {

Matrix3 makeRotation(float a, float b, float c) {
    const float sa = std::sin(a), ca = std::cos(a);
    const float sb = std::sin(b), cb = std::cos(b);
    const float sc = std::sin(c), cc = std::cos(c);
    Matrix3 r;
    r.m[0][0] = cb * ca - sc * sa * sb;
    r.m[0][1] = ca * sc * sb + cb * sa;
    r.m[0][2] = -cc * sb;
    r.m[1][0] = -cc * sa;
    r.m[1][1] = cc * ca;
    r.m[1][2] = sc;
    r.m[2][0] = sc * sa * cb + ca * sb;
    r.m[2][1] = sb * sa - ca * sc * cb;
    r.m[2][2] = cc * cb;
    return r;
}

}  // namespace halvane
