#pragma once

// Components that change colours and palettes in place on every run: fades
// from one colour or palette towards another, rotation, and the alpha bytes.

#include <cstdint>

#include "pixels/Color.h"
#include "pixels/Palette.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// The blend factor actually used: at most 1.0, a NaN counting as 1.0, and no
// lower limit other than -2^23, below which no channel result would fit a
// 32-bit integer any more.
float clampBlendFactor(float f);

// "target background foreground floatTrack": the target colour's three
// channels from background towards foreground at factor(t); the target keeps
// its alpha byte.
class BlendColor : public Component {
public:
    static constexpr const char* kClassName = "BlendColor";
    explicit BlendColor(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Color* target_;
    const Color* background_;
    const Color* foreground_;
    KeytrackFloat* factor_;
};

// "target background foreground floatTrack": every entry of the target
// palette from background towards foreground at factor(t), alpha 0.
class BlendPalette : public Component {
public:
    static constexpr const char* kClassName = "BlendPalette";
    explicit BlendPalette(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Palette* target_;
    const Palette* background_;
    const Palette* foreground_;
    KeytrackFloat* factor_;
};

// "target source intTrack": the source palette turned by shift(t) AND 255
// entries towards higher indices.
class RotatePalette : public Component {
public:
    static constexpr const char* kClassName = "RotatePalette";
    explicit RotatePalette(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Palette* target_;
    const Palette* source_;
    KeytrackInt* shift_;
};

// "target unsignedChar": the alpha byte of all 256 entries set.
class SetPaletteAlpha : public Component {
public:
    static constexpr const char* kClassName = "SetPaletteAlpha";
    explicit SetPaletteAlpha(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Palette* target_;
    std::uint8_t value_;
};

// "target": the alpha byte of entry k becomes k, so an index works as its
// own translucency once expanded to 32 bits.
class SetPaletteAlphagradient : public Component {
public:
    static constexpr const char* kClassName = "SetPaletteAlphagradient";
    explicit SetPaletteAlphagradient(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Palette* target_;
};

}  // namespace halvane
