#pragma once

// Film players: a film is a tall layer of width FW and height FH holding
// numFrames frames of FW x (FH / numFrames) pixels one under another; frame k
// starts at pixel k * frame size.

#include <cstdint>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// frame reduced into [0, numFrames) (a non-negative remainder: -1 gives the
// last frame); numFrames > 0.
int wrapFrame(int frame, int numFrames);

// "target32bpp image32bpp numFrames frameTrack renduTrack": a span copy of
// frame frame(t) onto the start of the target in the mode of the render
// track. Creation rejects numFrames below 1 or above the film's height and a
// target holding fewer pixels than a frame.
class PlayVideo32bpp : public Component {
public:
    static constexpr const char* kClassName = "PlayVideo32bpp";
    PlayVideo32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* film_;
    int numFrames_;
    int frameSize_;
    KeytrackInt* frame_;
    KeytrackInt* mode_;
};

// "target32bpp image8bpp Palette numFrames frameTrack": frame frame(t) of an
// 8-bit film expanded through the palette onto the start of the target; the
// same checks as PlayVideo32bpp.
class PlayBitmapVideo32bpp : public Component {
public:
    static constexpr const char* kClassName = "PlayBitmapVideo32bpp";
    PlayBitmapVideo32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer8bpp* film_;
    const Palette* palette_;
    int numFrames_;
    int frameSize_;
    KeytrackInt* frame_;
};

}  // namespace halvane
