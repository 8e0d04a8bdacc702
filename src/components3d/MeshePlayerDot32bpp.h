#pragma once

#include "components3d/MesheStage.h"
#include "engine3d/DotRenderer.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Layer32bpp;
class TextParser;

// "target32bpp Layer32bpp symbol(object) baseRadius scaleRadius positionTrack
// rotationTrack scalesTrack renduTrack": one sprite of the picture per vertex
// in view, scaled by invZ * scaleRadius + baseRadius and drawn with the render
// mode of renduTrack (texels equal to 0 transparent).
class MeshePlayerDot32bpp : public Component {
public:
    static constexpr const char* kClassName = "MeshePlayerDot32bpp";
    explicit MeshePlayerDot32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Layer32bpp* picture_;
    MesheStage stage_;
    DotRenderer renderer_;
    KeytrackInt* rendu_ = nullptr;
};

}  // namespace halvane
