#pragma once

// The pattern transitions: the target turns into a buffer picture in the
// order an 8-bit pattern gives, with a hard, glowing or soft front
// (PatternStep.h).

#include <cstdint>

#include "effects2d/transitions/PatternStep.h"
#include "pixels/Layer32bpp.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp buffer layer8bpp"
class PatternTransitionBool32bpp : public Component {
public:
    static constexpr const char* kClassName = "PatternTransitionBool32bpp";
    PatternTransitionBool32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* buffer_;
    PatternState state_;
};

// "target32bpp buffer layer8bpp palette (int)rayon"
class PatternTransitionAdd32bpp : public Component {
public:
    static constexpr const char* kClassName = "PatternTransitionAdd32bpp";
    // Entry 128 + k must stay within the palette.
    static constexpr int kMaxRadius = 127;
    PatternTransitionAdd32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* buffer_;
    PatternState state_;
    std::int32_t radius_;
};

// "target32bpp buffer layer8bpp (int)rayon" (the radius is not read)
class PatternTransitionAlpha32bpp : public Component {
public:
    static constexpr const char* kClassName = "PatternTransitionAlpha32bpp";
    PatternTransitionAlpha32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* buffer_;
    PatternState state_;
};

}  // namespace halvane
