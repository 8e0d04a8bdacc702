/*
 * Keeps a mesh in a private scene and moves it along tracks. readTracks has to run before place,
 * because the track pointers start as null. place writes into the mesh itself, so its result stays
 * there for the renderer that draws next.
 */
#include "components3d/MesheStage.h"

#include "components3d/StaticFov.h"
#include "engine3d/EulerRotation.h"
#include "engine3d/Meshe.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

Vector3 toVector3(TrackVector3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// The scene points at this object's own camera; a copied stage would still refer to the camera of
// the first, which is why copying is deleted.
MesheStage::MesheStage(Meshe* mesh) : mesh(mesh) {
    scene.meshCount = 1;
    scene.meshes[0] = mesh;
    scene.cameraCount = 1;
    scene.cameras[0] = &camera;
    scene.currentCamera = 0;
}

void MesheStage::readTracks(TextParser& parser) {
    position = aquireKeytrackVector3(parser);
    rotation = aquireKeytrackVector3(parser);
    scales = aquireKeytrackFloat(parser);
}

void MesheStage::place(float t) {
    mesh->lastTime = -1.0f;
    mesh->position = toVector3(position->evaluate(t));
    const float s = scales->evaluate(t);
    mesh->scale = {s, s, s};
    mesh->inverseScale = Vector3{1.0f, 1.0f, 1.0f} * (1.0f / s);
    mesh->rotation = makeRotation(toVector3(rotation->evaluate(t)));
    // Read again on each run, so a value stored by SetFov takes effect at the next placement.
    camera.fov = static_cast<float>(staticFov());
}

}  // namespace halvane
