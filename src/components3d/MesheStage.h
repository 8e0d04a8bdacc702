#pragma once

#include "engine3d/Camera.h"
#include "engine3d/Scene.h"
#include "resources/Keytrack.h"

namespace halvane {

class Meshe;
class TextParser;

// What every mesh player holds besides its renderer: the mesh, a private
// one-mesh scene with a camera at the origin looking along +z, and the
// position, rotation and scale tracks that place the mesh on each run.
class MesheStage {
public:
    // The camera looks at (0, 0, 1) with a field of view of pi / 3.
    explicit MesheStage(Meshe* mesh);
    MesheStage(const MesheStage&) = delete;
    MesheStage& operator=(const MesheStage&) = delete;

    // Reads "positionTrack rotationTrack scalesTrack".
    void readTracks(TextParser& parser);

    // Places the mesh for a run at t: forces a new evaluation, sets the
    // position, the uniform scale s (and 1 / s), the rotation, and the
    // camera's fov from the static field of view.
    void place(float t);

    Meshe* mesh;
    Camera camera;
    Scene scene;
    KeytrackVector3* position = nullptr;
    KeytrackVector3* rotation = nullptr;
    KeytrackFloat* scales = nullptr;
};

}  // namespace halvane
