/*
 * Evaluates one point of a closed-form orbit from an index and a time, keeping no state, so points
 * can be asked for in any order.
 */
#include "effects2d/tunnels/OrbitPoint.h"

#include <cmath>

namespace halvane {

OrbitPosition orbitPoint(const OrbitParams& params, std::int32_t i, float s) {
    const float r = params.radius;
    const float a = static_cast<float>(i) * params.spacing + 1.5f;
    const float c = a * s;
    const float d = a + s;
    const float slowSine = std::sin(0.05f * s);
    const float midCosine = std::cos(0.1f * s);
    const float midSine = std::sin(0.1f * s);
    const float sinC = std::sin(c), cosC = std::cos(c);
    const float sinD = std::sin(d), cosD = std::cos(d);
    // At s = 0, c is 0 and d is a, so before the origin is added x = a * r * cos(a), y = 0 and z =
    // r * cos(a).
    const float x = midCosine * (r * slowSine * (2.0f * sinD + cosC) + a * r * cosD * cosC) +
                    r * midSine * sinD * cosC;
    const float y = midCosine * (r * slowSine * (2.0f * cosD + cosC) + a * r * sinC * cosD) +
                    r * midSine * cosD * cosC;
    const float z =
        midCosine * (r * slowSine * (2.0f * sinD + sinC) + a * r * sinD * sinC + r * cosD * cosC);
    return {x + params.originX, y + params.originY, z + params.originZ};
}

}  // namespace halvane
