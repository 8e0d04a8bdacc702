#pragma once

// The particle components: a chain of flares joined by lines, and the
// halftones of soft dots or of film frames.

#include <memory>

#include "effects2d/particles/DotGrid.h"
#include "effects2d/particles/HalftoneSprites.h"
#include "effects2d/particles/PointSystem.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp nbrPoints palette flareImage positionTrack amplitudeTrack
// renduTrack"
class DynamicSystem32bpp : public Component {
public:
    static constexpr const char* kClassName = "DynamicSystem32bpp";
    static constexpr int kMaxPoints = 65536;
    DynamicSystem32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<PointSystem> system_;
    KeytrackVector2* positionTrack_;
    KeytrackInt* renduTrack_;
    KeytrackFloat* amplitudeTrack_;
};

// "target32bpp pattern8bpp Color"
class OchreDot32bpp : public Component {
public:
    static constexpr const char* kClassName = "OchreDot32bpp";
    OchreDot32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<DotGrid> grid_;
};

// "target32bpp pattern8bpp Video32bpp renduTrack"
class OchreSprite32bpp : public Component {
public:
    static constexpr const char* kClassName = "OchreSprite32bpp";
    OchreSprite32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer8bpp* pattern_;
    FrameStrip strip_;
    KeytrackInt* renduTrack_;
};

}  // namespace halvane
