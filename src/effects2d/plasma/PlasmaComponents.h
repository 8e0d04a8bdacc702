/*
 * Four components with one life cycle: the constructor reads the script parameters and prepares
 * the effect, and run draws one frame into the target layer. Effect state is owned through
 * unique_ptr. Layers, tracks and the star flower's palette are plain pointers that these classes
 * do not release, so what they point to must outlive the component.
 */
#pragma once

// The plasma components: the flower plasma, the star flower, the fire and
// the bump-mapped light.

#include <memory>

#include "effects2d/plasma/FireState.h"
#include "effects2d/plasma/FlowerState.h"
#include "effects2d/plasma/PlasmaState.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp palette"
class FlowerPlasma32bpp : public Component {
public:
    static constexpr const char* kClassName = "FlowerPlasma32bpp";
    FlowerPlasma32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    // Its size was used to build state_, which draws with that stored size and not the layer's
    // current one.
    Layer32bpp* target_;
    std::unique_ptr<PlasmaState> state_;
};

// "target32bpp Map8bpp palette positionTrack (float)profondeur"
class StarFlower32bpp : public Component {
public:
    static constexpr const char* kClassName = "StarFlower32bpp";
    StarFlower32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<FlowerState> state_;
    const Layer8bpp* texture_;
    // Read again on every run, so a change to the palette's entries shows in the next frame.
    const Palette* palette_;
    KeytrackVector2* positionTrack_;
};

// "target8bpp palette" (the palette is not read: the fire writes indices).
class PellowFire8bpp : public Component {
public:
    static constexpr const char* kClassName = "PellowFire8bpp";
    PellowFire8bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    // The time is ignored: a call moves the fire by one step, so its speed follows the call rate.
    void run(float t) override;

private:
    // Holds the target's pixel pointer, which is why no layer is kept here.
    std::unique_ptr<FireState> state_;
};

// "target8bpp bumpmap8bpp lightmap8bpp(256*256) trackPosition"
class BumpLightmap8bpp : public Component {
public:
    static constexpr const char* kClassName = "BumpLightmap8bpp";
    BumpLightmap8bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer8bpp* target_;
    const Layer8bpp* bumpMap_;
    const Layer8bpp* lightMap_;
    KeytrackVector2* trackPosition_;
};

}  // namespace halvane
