/*
 * Prepares a frame for the renderers built on this base: the camera goes into the view, the meshes
 * into the frame-wide lists, and the polygons from there to the collector. preparePolygons closes
 * the lists with endFrame even when beginFrame found no camera.
 */
#include "engine3d/Renderer.h"

#include "engine3d/Camera.h"
#include "engine3d/FrameLists.h"
#include "engine3d/SceneMeshes.h"
#include "pixels/Layer.h"

namespace halvane {

void Renderer::draw8(Layer8bpp&, float) {}

void Renderer::draw32(Layer32bpp&, float) {}

bool Renderer::beginFrame(float time) {
    frameLists().beginFrame();
    collector.reset();
    if (scene == nullptr || scene->currentCamera < 0 ||
        scene->currentCamera >= Scene::kMaxCameras) {
        return false;
    }
    Camera* camera = scene->cameras[scene->currentCamera];
    if (camera == nullptr) {
        return false;
    }
    setupCamera(*camera, view, time);
    return true;
}

void Renderer::preparePolygons(float time, const char* who) {
    if (beginFrame(time)) {
        forEachEvaluatedMesh(*scene, time, [this](Meshe& mesh) { mesh.submit(view); });
    }
    FrameLists& lists = frameLists();
    for (int i = 0; i < lists.polygonCount; ++i) {
        collector.addPolygon(&lists.polygons[i]);
    }
    lists.endFrame(who);
}

bool Renderer::setAspect(const Layer& layer) {
    if (layer.width <= 0 || layer.height <= 0) {
        return false;
    }
    // A 320 by 200 layer gives 1.6; for an empty layer the old aspect stays.
    view.aspect = static_cast<float>(layer.width) / static_cast<float>(layer.height);
    return true;
}

}  // namespace halvane
