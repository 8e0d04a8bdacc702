#pragma once

#include "components3d/MesheStage.h"
#include "engine3d/PainterRenderer.h"
#include "script/Component.h"

namespace halvane {

class Layer32bpp;
class Layer8bpp;
class Sequencer;
class TextParser;

// "target8bpp symbol(object) positionTrack rotationTrack scalesTrack": the
// mesh drawn from far to near without depth onto an 8-bit layer; texture8bpp
// faces from their map8bpp, every other face as its shade (secondV).
class MeshePlayerPainter8bpp : public Component {
public:
    static constexpr const char* kClassName = "MeshePlayerPainter8bpp";
    MeshePlayerPainter8bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer8bpp* target_;
    MesheStage stage_;
    PainterRenderer renderer_;
};

// "target32bpp symbol(object) positionTrack rotationTrack scalesTrack": the
// mesh drawn from far to near without depth, each face by its material.
class MeshePlayerPainter32bpp : public Component {
public:
    static constexpr const char* kClassName = "MeshePlayerPainter32bpp";
    MeshePlayerPainter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    MesheStage stage_;
    PainterRenderer renderer_;
};

}  // namespace halvane
