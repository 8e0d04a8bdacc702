#pragma once

// Components that copy, convert, crop or shrink one layer onto another.
// Layers of different shapes are copied as flat arrays of the smaller count.

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp source(4*plus grand) ": the source halved in both directions
// with a 2 x 2 box filter into the top-left quarter of a target of the
// source's width (rows written source-width apart).
class ScaleDown32bpp : public Component {
public:
    static constexpr const char* kClassName = "ScaleDown32bpp";
    ScaleDown32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
};

// "target32bpp source (int)posX (int)posY": the target-sized window of the
// source at (posX, posY) copied onto the whole target.
class Crop32bpp : public Component {
public:
    static constexpr const char* kClassName = "Crop32bpp";
    Crop32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    int posX_;
    int posY_;
};

// "target32bpp layer32bpp renduTrack": span copy in the track's mode.
class CopyLayer32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyLayer32bpp";
    explicit CopyLayer32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    KeytrackInt* mode_;
    int count_;
};

// "target32bpp layer32bpp alpha8bpp": the source drawn through an alpha map.
class CopyLayerAlphamap32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyLayerAlphamap32bpp";
    CopyLayerAlphamap32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    const Layer8bpp* alphamap_;
    int count_;
};

// "target32bpp layer32bpp": the source drawn through its own alpha bytes.
class CopyLayerAlphachanel32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyLayerAlphachanel32bpp";
    explicit CopyLayerAlphachanel32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* source_;
    int count_;
};

// "target32bpp layer8bpp": the target's alpha bytes taken from an 8-bit layer
// holding at least as many pixels.
class CopyAlphachannel32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyAlphachannel32bpp";
    CopyAlphachannel32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer8bpp* source_;
};

// "target32bpp layer8bpp Palette": the 8-bit source expanded through the
// palette.
class CopyBitmapLayer32bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyBitmapLayer32bpp";
    explicit CopyBitmapLayer32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer8bpp* source_;
    const Palette* palette_;
    int count_;
};

// "target8bpp layer8bpp": plain byte copy.
class CopyLayer8bpp : public Component {
public:
    static constexpr const char* kClassName = "CopyLayer8bpp";
    explicit CopyLayer8bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer8bpp* target_;
    const Layer8bpp* source_;
    int count_;
};

}  // namespace halvane
