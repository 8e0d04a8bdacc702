#pragma once

#include <cstdint>

namespace halvane {

class Meshe;
struct Camera;

// The meshes and cameras one renderer draws (the repository type Scene,
// created empty and filled each frame by the scene components).
struct Scene {
    static constexpr int kMaxMeshes = 48;
    static constexpr int kMaxCameras = 4;

    std::int32_t meshCount = 0;
    std::int32_t reserved = 0;
    std::int32_t cameraCount = 0;
    Meshe* meshes[kMaxMeshes] = {};
    Camera* cameras[kMaxCameras] = {};
    std::int32_t currentCamera = 0;
};

}  // namespace halvane
