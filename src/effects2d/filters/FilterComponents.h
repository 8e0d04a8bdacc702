/*
 * Declares one component class per filter, each built from script text and then run with a time
 * value. The string above a class gives its parameters in the order its constructor reads them.
 * Layers and tracks are held as plain pointers that the component does not free, so they must
 * outlive it, while work buffers belong to the component through unique_ptr. The members without
 * an initialiser get their values in the constructor, so nothing may use them before it finishes.
 */
#pragma once

// The filter components: box, kernel and radial blurs, edge antialiasing,
// and the image filters (noise remap, pixel burst, pixelisation, highlights,
// running picture, interleaved lines).

#include <cstdint>
#include <memory>

#include "effects2d/filters/BoxBlur.h"
#include "effects2d/filters/BurstField.h"
#include "effects2d/filters/NoiseTable.h"
#include "effects2d/filters/RadialBlur.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Sprite.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

// Only references to these two appear below, so forward declarations are enough.
class Sequencer;
class TextParser;

// "target32bpp source intensityTrack"
class HblurFilter32bpp : public Component {
public:
    // The same constant serves name() and the parameter checks, so both report the same class
    // name.
    static constexpr const char* kClassName = "HblurFilter32bpp";
    HblurFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    // May be the same layer as the target; const only means that this filter does not write
    // through this pointer.
    const Layer32bpp* source_;
    // Sized for the target at construction, so the target must not change its dimensions
    // afterwards.
    std::unique_ptr<BoxBlurState> state_;
    // Evaluated on each run as the blur radius in pixels, half the window length.
    KeytrackInt* intensity_;
};

// "target32bpp source intensityTrack"
class VblurFilter32bpp : public Component {
public:
    // Takes the same parameters as the horizontal blur; only the pass it runs differs.
    static constexpr const char* kClassName = "VblurFilter32bpp";
    VblurFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    // Holds the column sums the vertical pass carries from row to row, so one component must not
    // run twice at the same time.
    std::unique_ptr<BoxBlurState> state_;
    KeytrackInt* intensity_;
};

// "target32bpp source"
class KernelBlurFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "KernelBlurFilter32bpp";
    KernelBlurFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    // Declared with t to match the component interface, but the result does not depend on it.
    void run(float t) override;

private:
    Layer32bpp* target_;
    // Read with the target's row length, so a source of another width is taken as one run of
    // pixels.
    const Layer32bpp* source_;
};

// "target32bpp source"
class Antialiasing32bpp : public Component {
public:
    static constexpr const char* kClassName = "Antialiasing32bpp";
    Antialiasing32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    // Needs at least as many pixels as the target, whatever its shape.
    const Layer32bpp* source_;
};

// "target32bpp positionTrack intensityTrack smoothnessTrack"
class RadialBlurFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "RadialBlurFilter32bpp";
    RadialBlurFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    // Receives centre, blend and step count on each run before it blurs the target.
    std::unique_ptr<RadialBlurState> state_;
    // Position in units of half the target's size, with 0, 0 in the middle.
    KeytrackVector2* position_;
    KeytrackFloat* intensity_;
    KeytrackFloat* smoothness_;
};

// "target32bpp source floatTrack(min) floatTrack(max)"
class FuzzifyFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "FuzzifyFilter32bpp";
    FuzzifyFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    // Built to the target's size and refilled on each run from the two tracks.
    std::unique_ptr<NoiseTable> table_;
    KeytrackFloat* minimum_;
    // Upper end of the noise range; the run passes on its distance from the minimum, not the value
    // itself.
    KeytrackFloat* maximum_;
};

// "target32bpp source trackIntensity"
class ParticleBlurFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "ParticleBlurFilter32bpp";
    ParticleBlurFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    // Owns the random offsets, one per target pixel, which is why the source may not hold more
    // pixels than the target.
    std::unique_ptr<BurstField> field_;
    // At 1 the source appears undisturbed; lower values spread its pixels further out.
    KeytrackFloat* intensity_;
};

// "target32bpp image32bpp pattern8bpp"
class PixelizeFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "PixelizeFilter32bpp";
    PixelizeFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* image_;
    // An 8-bit layer, checked to cover the target like the image and stepped by its own width.
    const Layer8bpp* pattern_;
};

// "target32bpp Layer32bpp renduTrack"
class HighlightFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "HighlightFilter32bpp";
    // The pixels that get a star.
    static constexpr std::uint32_t kWhite = 0x00FFFFFF;
    HighlightFilter32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    // Held by value because each run changes its mode and scale, and its position for every star.
    Sprite star_;
    // Gives the drawing mode of the stars, evaluated once per run.
    KeytrackInt* rendu_;
};

// "target32bpp int : direction de l'ecoulement (entre 0 et 3)"
class EcouleImage32bpp : public Component {
public:
    static constexpr const char* kClassName = "EcouleImage32bpp";
    EcouleImage32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    // Kept as read from the script; the range in the usage text above is not checked in this
    // class.
    std::int32_t direction_;
};

// "target32bpp color renduTrack"
class Interleaving32bpp : public Component {
public:
    static constexpr const char* kClassName = "Interleaving32bpp";
    Interleaving32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    // Taken from the script's colour once, while the drawing mode below can vary with time.
    std::uint32_t colour_;
    KeytrackInt* rendu_;
};

}  // namespace halvane
