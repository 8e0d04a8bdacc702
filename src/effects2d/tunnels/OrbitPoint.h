#pragma once

#include <cstdint>

namespace halvane {

// A looping 3D path shared by the multi-tunnel windows and the metaballs:
// origin, radius and the spacing between consecutive indices along it.
struct OrbitParams {
    float originX = 0.0f;
    float originY = 0.0f;
    float originZ = 0.0f;
    float radius = 0.0f;
    float spacing = 0.0f;
};

struct OrbitPosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Point number i of the path at time s, all arithmetic in 32-bit floats.
OrbitPosition orbitPoint(const OrbitParams& params, std::int32_t i, float s);

}  // namespace halvane
