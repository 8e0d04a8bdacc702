#pragma once

#include "components3d/MesheStage.h"
#include "engine3d/WireframeRenderer.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Layer32bpp;
class TextParser;

// "target32bpp palette symbol(object) positionTrack rotationTrack scalesTrack
// renduTrack": the mesh's edges as antialiased lines, coloured by the first
// 32 palette entries and blended with the render mode of renduTrack.
class MeshePlayerWireframe32bpp : public Component {
public:
    static constexpr const char* kClassName = "MeshePlayerWireframe32bpp";
    explicit MeshePlayerWireframe32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Palette* palette_;
    MesheStage stage_;
    WireframeRenderer renderer_;
    KeytrackInt* rendu_ = nullptr;
};

}  // namespace halvane
