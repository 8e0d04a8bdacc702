#pragma once

#include "engine3d/Meshe.h"
#include "engine3d/Scene.h"

namespace halvane {

// Calls f(mesh) for each mesh of the scene in order, evaluated at time
// (null entries and entries past the capacity are skipped).
template <typename F>
void forEachEvaluatedMesh(Scene& scene, float time, F f) {
    const int count = scene.meshCount < Scene::kMaxMeshes ? scene.meshCount : Scene::kMaxMeshes;
    for (int i = 0; i < count; ++i) {
        if (Meshe* mesh = scene.meshes[i]) {
            mesh->evaluate(time);
            f(*mesh);
        }
    }
}

}  // namespace halvane
