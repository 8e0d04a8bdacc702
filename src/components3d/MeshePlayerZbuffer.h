#pragma once

#include "components/ComponentParameters.h"
#include "components3d/MesheStage.h"
#include "engine3d/ZbufferRenderer.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target8bpp zbuffer symbol(object) positionTrack rotationTrack
// scalesTrack": the mesh drawn from near to far against the z-buffer with
// each material's depth mode onto an 8-bit layer; texture8bpp faces from
// their map8bpp, every other face as its shade. The player neither clears
// the z-buffer nor moves its stamp on (updateZbuffer does). A z-buffer of
// another size than the target is refused.
class MeshePlayerZbuffer8bpp : public Component {
public:
    static constexpr const char* kClassName = "MeshePlayerZbuffer8bpp";
    MeshePlayerZbuffer8bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    MeshePlayerZbuffer8bpp(Sequencer& sequencer, TextParser& parser, Named<Layer8bpp> target);

    Layer8bpp* target_;
    Zbuffer* depth_;
    MesheStage stage_;
    ZbufferRenderer renderer_;
};

// "target32bpp zbuffer symbol(object) positionTrack rotationTrack
// scalesTrack": the mesh drawn from near to far against the z-buffer, each
// face by its material; faces of non-solid materials afterwards, tested but
// not written. As the 8-bit player, it leaves the z-buffer's stamp alone and
// refuses a z-buffer of another size than the target.
class MeshePlayerZbuffer32bpp : public Component {
public:
    static constexpr const char* kClassName = "MeshePlayerZbuffer32bpp";
    MeshePlayerZbuffer32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    MeshePlayerZbuffer32bpp(Sequencer& sequencer, TextParser& parser, Named<Layer32bpp> target);

    Layer32bpp* target_;
    Zbuffer* depth_;
    MesheStage stage_;
    ZbufferRenderer renderer_;
};

}  // namespace halvane
