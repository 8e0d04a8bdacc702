#pragma once

#include <cstdint>

#include "engine3d/Vector3.h"

namespace halvane {

// Outcode bits of a camera-space point against the 90-degree view pyramid
// and the near plane.
enum Outcode : std::uint32_t {
    kOutsideTop = 0x01,     // y >= 0 and |y| > |z|
    kOutsideBottom = 0x02,  // y < 0 and |y| > |z|
    kOutsideRight = 0x04,   // x >= 0 and |x| > |z|
    kOutsideLeft = 0x08,    // x < 0 and |x| > |z|
    kOutsideNear = 0x10,    // z < nearZ
};

// One transformed vertex of this frame (the frame-wide list of FrameLists.h).
struct ProjectedVertex {
    Vector3 camera;  // camera-space position
    float u = 0.0f;
    float v = 0.0f;
    float secondU = 0.0f;
    float secondV = 0.0f;
    // Only those the material type needs are set by project.
    float uOverZ = 0.0f;
    float vOverZ = 0.0f;
    float secondUOverZ = 0.0f;
    float secondVOverZ = 0.0f;
    std::uint32_t outcode = 0;
    float screenX = 0.0f;  // -1 to 1 across the view
    float screenY = 0.0f;  // -1 at the top
    float invZ = 0.0f;     // 1 / z
};

}  // namespace halvane
