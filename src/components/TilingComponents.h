#pragma once

// Components that cover a layer with copies of another, shifted by a
// scrolling or a jittering offset. Every tile is an unscaled sprite clipped
// to the target.

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/NoiseSource.h"
#include "pixels/Palette.h"
#include "pixels/Sprite.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// Draws `tile` over the whole target with its grid shifted by (-ox, -oy);
// `drawTile` is the sprite routine of the tile's kind.
void tileLayer(Sprite& tile, Layer32bpp& target, int ox, int oy,
               void (Sprite::*drawTile)(Layer32bpp&, const ClipWindow&));

// "target32bpp source maxOffsetX maxOffsetY fps renduTrack": random offsets
// in [0, maxOffset), each held for `fps` seconds; every pixel drawn.
class CopyLayerRandomOffset32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyLayerRandomOffset32bpp";
    CopyLayerRandomOffset32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Sprite tile_;
    NoiseSource noiseX_;
    NoiseSource noiseY_;
    KeytrackInt* mode_;
};

// "target32bpp source palette maxOffsetX maxOffsetY fps": the same with an
// 8-bit source through a palette; index 0 is transparent.
class CopyBitmapLayerRandomOffset32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyBitmapLayerRandomOffset32bpp";
    CopyBitmapLayerRandomOffset32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Sprite tile_;
    NoiseSource noiseX_;
    NoiseSource noiseY_;
};

// "target32bpp layer32bpp (int)offsetXtrack (int)offsetYtrack renduTrack":
// offsets from two integer tracks, wrapped into the source's size.
class CopyLayerWrapAround32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyLayerWrapAround32bpp";
    CopyLayerWrapAround32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Sprite tile_;
    KeytrackInt* offsetX_;
    KeytrackInt* offsetY_;
    KeytrackInt* mode_;
};

// "target32bpp layer8bpp Palette (int)offsetXtrack (int)offsetYtrack": the
// same with an 8-bit source through a palette; index 0 is transparent.
class CopyBitmapLayerWrapAround32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyBitmapLayerWrapAround32bpp";
    CopyBitmapLayerWrapAround32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Sprite tile_;
    KeytrackInt* offsetX_;
    KeytrackInt* offsetY_;
};

}  // namespace halvane
