#pragma once

// The outline components: antialiased circles, whole or dashed
// (CircleOutline.h).

#include "pixels/AntialiasedLine.h"
#include "pixels/Layer32bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp Palette (int)precision positionTrack radiusTrack renduTrack"
class Circle32bpp : public Component {
public:
    static constexpr const char* kClassName = "Circle32bpp";
    // Polygons with more edges are refused at creation.
    static constexpr int kMaxSegments = 65536;

    Circle32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    AntialiasedLine line_;
    int segments_ = 16;
    KeytrackVector2* position_;
    KeytrackFloat* radius_;
    KeytrackInt* rendu_;
};

// "target32bpp Palette (float)numDashesTrack ratioTrack positionTrack
// (float)rotationTrack radiusTrack renduTrack"
class DashedCircle32bpp : public Component {
public:
    static constexpr const char* kClassName = "DashedCircle32bpp";

    explicit DashedCircle32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    AntialiasedLine line_;
    KeytrackFloat* numDashes_;
    KeytrackFloat* ratio_;
    KeytrackVector2* position_;
    KeytrackFloat* radius_;
    KeytrackFloat* rotation_;
    KeytrackInt* rendu_;
};

}  // namespace halvane
