/*
 * Declares five script components that each draw one effect into a 32-bit layer when run is called
 * with a time. Each constructor takes a parser, and the quoted line above its class gives the
 * order of the script parameters. State that lasts between runs sits in the members: settings held
 * by value, or a helper object held by unique_ptr and so destroyed with the component. The layers
 * and keytracks are plain pointers that no class here releases, so their owner must keep them
 * alive longer than the component.
 */
#pragma once

// The TV noise components: random bands, jittered and waving rows, flickering
// lines, and the rounded corners of the screen.

#include <memory>

#include "effects2d/noise/CornerMask.h"
#include "effects2d/noise/LineFlicker.h"
#include "effects2d/noise/NoiseBands.h"
#include "effects2d/noise/RowShifter.h"
#include "pixels/Layer32bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

// Forward declarations are enough because both types appear only as constructor references. The
// helper headers must stay included, since destroying a unique_ptr member needs the complete type.
class Sequencer;
class TextParser;

// "target32bpp Color minLargeur maxLargeur coverTrack renduTrack"
class ConcreteBands32bpp : public Component {
public:
    static constexpr const char* kClassName = "ConcreteBands32bpp";
    ConcreteBands32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    BandSettings settings_;
    KeytrackFloat* coverTrack_;
    KeytrackInt* renduTrack_;
};

// "target32bpp source amplitudeTrack"
class CanalPlus32bpp : public Component {
public:
    static constexpr const char* kClassName = "CanalPlus32bpp";
    CanalPlus32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    // The shifter keeps the source's pixel pointer and size from setSource, so it needs that call
    // again if the source buffer changes.
    std::unique_ptr<RandomRowShifter> shifter_;
    KeytrackFloat* amplitudeTrack_;
};

// "target32bpp source trackfloat(amplitude) trackfloat(frequence)"
class CanalPlusFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "CanalPlusFilter32bpp";
    CanalPlusFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    // WaveRowShifter keeps amplitude and frequency as fields, so values from the two tracks affect
    // a frame only if stored before generate.
    std::unique_ptr<WaveRowShifter> shifter_;
    KeytrackFloat* amplitudeTrack_;
    KeytrackFloat* frequencyTrack_;
};

// "target32bpp color renduTrack"
class NoiseLines32bpp : public Component {
public:
    static constexpr const char* kClassName = "NoiseLines32bpp";
    NoiseLines32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<LineFlicker> flicker_;
    KeytrackInt* renduTrack_;
};

// "target32bpp backcolor (int)rayon"
class AddCorners32bpp : public Component {
public:
    static constexpr const char* kClassName = "AddCorners32bpp";
    AddCorners32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<CornerMask> mask_;
};

}  // namespace halvane
