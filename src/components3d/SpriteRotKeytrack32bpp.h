#pragma once

#include "engine3d/Camera.h"
#include "engine3d/Collector.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "engine3d/ViewTransform.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Layer32bpp;
class TextParser;

// "target32bpp image32bpp (Vector3)positionTrack zoomTrack rotationTrack
// renduTrack": the picture as one perspective quad of its own size times the
// zoom, centred on the position and turned about the view axis by the
// rotation (radians), seen by a camera at the origin with a 60-degree field
// of view and drawn with the painter flush in the render mode of renduTrack.
// A 256 x 256 picture is a texture32bpp quad with u from -1 to 0, which the
// texture repeat maps onto the whole picture; any other size is a
// textureAnysize32bpp quad with u from 0 to 1 at the same corners, as that
// rasterizer does not repeat.
class SpriteRotKeytrack32bpp : public Component {
public:
    static constexpr const char* kClassName = "SpriteRotKeytrack32bpp";
    explicit SpriteRotKeytrack32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Layer32bpp* image_;
    KeytrackVector3* position_;
    KeytrackFloat* zoom_;
    KeytrackFloat* rotation_;
    KeytrackInt* rendu_;
    Material material_;
    Meshe quad_;
    Camera camera_;
    ViewTransform view_;
    Collector collector_;
};

}  // namespace halvane
