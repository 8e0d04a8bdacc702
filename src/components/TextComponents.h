#pragma once

// Text writers: a string of the bitmap font placed by a sprite-placement
// track, laid out in a row, gathered from scattered letters, or dropped in
// letter by letter.

#include <string>

#include "components/Font.h"
#include "pixels/Layer32bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp (police)image32bpp spriteTrack renduTrack espaceTrack string"
class PutStringKeytrack32bpp : public Component {
public:
    static constexpr const char* kClassName = "PutStringKeytrack32bpp";
    PutStringKeytrack32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Font font_;
    KeytrackSprite* placement_;
    KeytrackInt* mode_;
    KeytrackFloat* spacing_;
    std::string text_;
};

// "target32bpp (police)image32bpp trackSprite amplX amplY renduTrack string":
// letter i starts scattered by (cos(0.4 i) amplX, sin(cos(0.2 i) + 0.1 i)
// amplY) and reaches its place in the row, 0.03 units apart, at t = 1.
class PutStringCool32bpp : public Component {
public:
    static constexpr const char* kClassName = "PutStringCool32bpp";
    PutStringCool32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Font font_;
    KeytrackSprite* placement_;
    float amplX_;
    float amplY_;
    KeytrackInt* mode_;
    std::string text_;
};

// "target32bpp (police)image32bpp trackSprite delay renduTrack (float)espace
// string": letter i drops from one unit above its place, arriving when
// i * delay + t reaches 1.
class PutStringSlide32bpp : public Component {
public:
    static constexpr const char* kClassName = "PutStringSlide32bpp";
    PutStringSlide32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Font font_;
    KeytrackSprite* placement_;
    float delay_;
    KeytrackInt* mode_;
    float espace_;
    std::string text_;
};

}  // namespace halvane
