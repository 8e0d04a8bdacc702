#pragma once

#include <numbers>

#include "engine3d/Vector3.h"

namespace halvane {

class Meshe;

// A camera of a scene. setupCamera (ViewTransform.h) reads it each frame.
struct Camera {
    // When set, the camera position is offset by this mesh's worldPosition.
    Meshe* attachedTo = nullptr;
    // position plus the attached mesh's position, computed each frame.
    Vector3 eye;
    Vector3 position;
    Vector3 lookat{0.0f, 0.0f, 1.0f};
    // Full horizontal field of view in radians.
    float fov = std::numbers::pi_v<float> / 3.0f;
    // Kept for the scene components; the view does not use it.
    float roll = 0.0f;
};

}  // namespace halvane
