/*
 * Computes a camera's eye point and its view matrix for one moment in time.
 */
#include "engine3d/ViewTransform.h"

#include <cmath>
#include <numbers>

#include "engine3d/Camera.h"
#include "engine3d/Meshe.h"

namespace halvane {

void setupCamera(Camera& camera, ViewTransform& view, float time) {
    Vector3 eye = camera.position;
    if (camera.attachedTo != nullptr) {
        // Must run before worldPosition is read, which otherwise would not be the one for this
        // time.
        camera.attachedTo->evaluate(time);
        eye += camera.attachedTo->worldPosition;
    }
    camera.eye = eye;
    view.eye = eye;

    const Vector3 d = normalise(camera.lookat - eye);
    // Looking straight up or down, the y axis is parallel to d and their cross product would be
    // zero.
    const Vector3 up =
        d.x == 0.0f && d.z == 0.0f ? Vector3{-d.y, 0.0f, 0.0f} : Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 r = cross(d, up);
    const Vector3 s = cross(d, r);

    // k = sqrt(1 / cos^2((pi - fov) / 2) - 1) = cot(fov / 2).
    const double c = std::cos((std::numbers::pi - static_cast<double>(camera.fov)) * 0.5);
    // A 90 degree fov gives c * c = 0.5 and k = 1.
    const auto k = static_cast<float>(std::sqrt(1.0 / (c * c) - 1.0));
    const float ky = k * view.aspect;
    view.viewMatrix = Matrix3::fromRows({-r.x * k, -s.x * ky, d.x}, {-r.y * k, -s.y * ky, d.y},
                                        {-r.z * k, -s.z * ky, d.z});
}

}  // namespace halvane
