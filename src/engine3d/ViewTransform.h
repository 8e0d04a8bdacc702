#pragma once

#include "engine3d/Matrix3.h"
#include "engine3d/Vector3.h"

namespace halvane {

struct Camera;
struct ProjectedVertex;

// Sets out's material values to a + t (b - a) for a vertex made by clipping.
using ClipInterpolate = void (*)(ProjectedVertex& out, const ProjectedVertex& a,
                                 const ProjectedVertex& b, float t);
// Perspective division of a vertex inside the view (screen position, invZ
// and the values the material type needs divided by z).
using Project = void (*)(ProjectedVertex& vertex);

// The camera and current object transform of one renderer.
struct ViewTransform {
    float nearZ = 1.0f;
    float farZ = 65535.0f;  // not used: there is no far clipping
    float aspect = 1.0f;    // target width / height, set before every frame
    Vector3 eye;
    // World to camera directions with the field of view folded in, so that
    // the view is the pyramid |x| <= z, |y| <= z.
    Matrix3 viewMatrix;
    Vector3 objectTranslation;  // the current mesh's origin in camera space
    Matrix3 objectMatrix;       // its worldMatrix * viewMatrix
    ClipInterpolate clipInterpolate = nullptr;
    Project project = nullptr;
};

// Evaluates the camera's attached mesh at time, stores the eye in the camera
// and the view, and builds viewMatrix (k = cot(fov / 2) on x, k * aspect on y).
void setupCamera(Camera& camera, ViewTransform& view, float time);

}  // namespace halvane
