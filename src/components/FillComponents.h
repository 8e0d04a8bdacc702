#pragma once

// Components that fill or fade whole layers with a colour or a value.

#include <cstdint>

#include "pixels/Color.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp background renduTrack": the whole target filled with the
// current colour in the track's mode.
class FillColor32bpp : public Component {
public:
    static constexpr const char* kClassName = "FillColor32bpp";
    explicit FillColor32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Color* colour_;
    KeytrackInt* mode_;
};

// "target32bpp background alpha8bpp": the current colour drawn over the
// target through an alpha map holding at least as many pixels.
class FillColorAlphamap32bpp : public Component {
public:
    static constexpr const char* kClassName = "FillColorAlphamap32bpp";
    FillColorAlphamap32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Color* colour_;
    const Layer8bpp* alphamap_;
};

// "target8bpp background": the 8-bit target filled with a byte.
class FillColor8bpp : public Component {
public:
    static constexpr const char* kClassName = "FillColor8bpp";
    explicit FillColor8bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer8bpp* target_;
    std::uint8_t value_;
};

// "target32bpp unsignedChar": the alpha byte of every target pixel set.
class FillAlphachannel32bpp : public Component {
public:
    static constexpr const char* kClassName = "FillAlphachannel32bpp";
    explicit FillAlphachannel32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::uint8_t value_;
};

// "target32bpp background foreground renduTrack": a fill with the colour
// running from background to foreground over the first second (colours
// copied at creation); the alpha byte is the background's.
class FadeColors32bpp : public Component {
public:
    static constexpr const char* kClassName = "FadeColors32bpp";
    explicit FadeColors32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    // The fill colour at time t.
    static std::uint32_t colourAt(std::uint32_t background, std::uint32_t foreground, float t);

private:
    Layer32bpp* target_;
    std::uint32_t background_;
    std::uint32_t foreground_;
    KeytrackInt* mode_;
};

// "target32bpp foreground": the current colour faded in through the levels
// trunc(t * 32 + 1) during the first second, plain from then on.
class FadeLayer32bpp : public Component {
public:
    static constexpr const char* kClassName = "FadeLayer32bpp";
    explicit FadeLayer32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    // The render mode at time t.
    static int modeAt(float t);

private:
    Layer32bpp* target_;
    const Color* colour_;
};

}  // namespace halvane
