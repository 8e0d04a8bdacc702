#pragma once

// The disc components: soft discs and rings drawn in spiral order
// (DiscShape.h, RingShape.h), alone, dancing or in grids, and the oldskool
// waving band (BandState.h).

#include <cstdint>
#include <memory>

#include "effects2d/discs/BandState.h"
#include "effects2d/discs/DiscShape.h"
#include "effects2d/discs/RingShape.h"
#include "pixels/Layer32bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp Color positionTrack radiusTrack blurTrack"
class ShapeDisc32bpp : public Component {
public:
    static constexpr const char* kClassName = "ShapeDisc32bpp";
    ShapeDisc32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<DiscShape> shape_;
    KeytrackVector2* position_;
    KeytrackFloat* radius_;
    KeytrackFloat* blur_;
};

// "target32bpp Color positionTrack radiusTrack thicknessTrack blurTrack"
class ShapeCorona32bpp : public Component {
public:
    static constexpr const char* kClassName = "ShapeCorona32bpp";
    ShapeCorona32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<RingShape> shape_;
    KeytrackVector2* position_;
    KeytrackFloat* radius_;
    KeytrackFloat* thickness_;
    KeytrackFloat* blur_;
};

// "target32bpp backColor dicsColor numDisques"
class BigDiscs32bpp : public Component {
public:
    static constexpr const char* kClassName = "BigDiscs32bpp";
    static constexpr int kMaxDiscs = 4096;
    BigDiscs32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<DiscShape> shape_;
    int count_ = 0;
    std::uint32_t background_ = 0;
};

// "target32bpp color": a grid of rings 32 pixels apart whose radii ripple.
class SinusCircles32bpp : public Component {
public:
    static constexpr const char* kClassName = "SinusCircles32bpp";
    SinusCircles32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<RingShape> shape_;
};

// "target32bpp color", then numX numY offsetX offsetY spacingX spacingY
// baseRadius radiusAmplitude thickness rotationSpeed.
class RotatedSinusCircles32bpp : public Component {
public:
    static constexpr const char* kClassName = "RotatedSinusCircles32bpp";
    // numX * numY above this is refused at creation.
    static constexpr int kMaxRings = 65536;
    RotatedSinusCircles32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<RingShape> shape_;
    int numX_ = 0, numY_ = 0;
    float gridCentreX_ = 0.0f, gridCentreY_ = 0.0f;
    float offsetX_ = 0.0f, offsetY_ = 0.0f;
    float spacingX_ = 0.0f, spacingY_ = 0.0f;
    float rotationSpeed_ = 0.0f;
    float baseRadius_ = 0.0f, radiusAmplitude_ = 0.0f;
    float thickness_ = 0.0f;
};

// "target32bpp color1 color2"
class BackSinus32bpp : public Component {
public:
    static constexpr const char* kClassName = "BackSinus32bpp";
    explicit BackSinus32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<BandState> state_;
};

}  // namespace halvane
