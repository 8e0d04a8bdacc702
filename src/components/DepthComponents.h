#pragma once

// Components that work on a depth buffer: the per-frame stamp and the fog.

#include "pixels/Color.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Zbuffer.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target": advances the depth buffer's frame stamp once per run (the buffer
// is cleared every 128th run).
class UpdateZbuffer : public Component {
public:
    static constexpr const char* kClassName = "UpdateZbuffer";
    explicit UpdateZbuffer(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Zbuffer* target_;
};

// "screen32bpp source zbuffer fogColor": the fog span over the whole screen
// with the depth entries and the current fog colour (read on every run). The
// source symbol is read and not used. Creation rejects a depth buffer holding
// fewer entries than the screen has pixels.
class FogZbuffer32bpp : public Component {
public:
    static constexpr const char* kClassName = "FogZbuffer32bpp";
    FogZbuffer32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* screen_;
    const Zbuffer* depth_;
    const Color* colour_;
};

}  // namespace halvane
