#pragma once

#include <cstdint>
#include <memory>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// The target's size at creation and what the transitions read: the buffer
// (with its own width as stride) and the pattern, addressed with the target's
// width. Creation checks that both hold at least W x H pixels.
struct PatternState {
    std::int32_t width;
    std::int32_t height;
    const std::uint32_t* bufferPixels = nullptr;
    std::int32_t bufferWidth = 0;
    std::int32_t bufferHeight = 0;
    const std::uint8_t* patternPixels = nullptr;
    const std::uint32_t* palette = nullptr;

    void refreshBuffer(const Layer32bpp& buffer);
};

// Hard front: a pixel flips to the buffer once its pattern byte is at most
// the low 8 bits of trunc(256 t).
void patternStepBool(std::uint32_t* target, const PatternState& state, int threshold);
void patternStepBoolScalar(std::uint32_t* target, const PatternState& state, int threshold);
// Glowing front 2r + 1 levels wide around thr, lit by palette entry 128 + k
// through the saturating add of mode 33.
void patternStepAdd(std::uint32_t* target, const PatternState& state, int threshold, int radius);
void patternStepAddScalar(std::uint32_t* target, const PatternState& state, int threshold,
                          int radius);
// Soft front: pattern bytes thr - 32 .. thr drawn with render mode thr - p.
void patternStepAlpha(std::uint32_t* target, const PatternState& state, int threshold);
void patternStepAlphaScalar(std::uint32_t* target, const PatternState& state, int threshold);
// The SSE2 forms above take four pixels at a time: kept and copied pixels
// with masks, the front pixels of a group one by one (Alpha) or with a
// four-entry palette gather and the packed add (Add).

// "target32bpp buffer layer8bpp"
class PatternTransitionBool32bpp : public Component {
public:
    static constexpr const char* kClassName = "PatternTransitionBool32bpp";
    explicit PatternTransitionBool32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* buffer;
    std::unique_ptr<PatternState> state;
};

// "target32bpp buffer layer8bpp palette (int)rayon"
class PatternTransitionAdd32bpp : public Component {
public:
    static constexpr const char* kClassName = "PatternTransitionAdd32bpp";
    // Entry 128 + k must stay within the palette.
    static constexpr int kMaxRadius = 127;
    explicit PatternTransitionAdd32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* buffer;
    std::unique_ptr<PatternState> state;
    std::int32_t radius;
};

// "target32bpp buffer layer8bpp (int)rayon" (the radius is not read)
class PatternTransitionAlpha32bpp : public Component {
public:
    static constexpr const char* kClassName = "PatternTransitionAlpha32bpp";
    explicit PatternTransitionAlpha32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* buffer;
    std::unique_ptr<PatternState> state;
};

}  // namespace halvane
