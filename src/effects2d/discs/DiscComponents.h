#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "effects2d/discs/DiscShape.h"
#include "effects2d/discs/RingShape.h"
#include "pixels/Layer32bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// "target32bpp Color positionTrack radiusTrack blurTrack"
class ShapeDisc32bpp : public Component {
public:
    static constexpr const char* kClassName = "ShapeDisc32bpp";
    explicit ShapeDisc32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<DiscShape> shape;
    KeytrackVector2* position;
    KeytrackFloat* radius;
    KeytrackFloat* blur;
};

// "target32bpp Color positionTrack radiusTrack thicknessTrack blurTrack"
class ShapeCorona32bpp : public Component {
public:
    static constexpr const char* kClassName = "ShapeCorona32bpp";
    explicit ShapeCorona32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<RingShape> shape;
    KeytrackVector2* position;
    KeytrackFloat* radius;
    KeytrackFloat* thickness;
    KeytrackFloat* blur;
};

// "target32bpp backColor dicsColor numDisques"
class BigDiscs32bpp : public Component {
public:
    static constexpr const char* kClassName = "BigDiscs32bpp";
    static constexpr int kMaxDiscs = 4096;
    explicit BigDiscs32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<DiscShape> shape;
    int count = 0;
    std::uint32_t background = 0;
};

// "target32bpp color": a grid of rings 32 pixels apart whose radii ripple.
class SinusCircles32bpp : public Component {
public:
    static constexpr const char* kClassName = "SinusCircles32bpp";
    explicit SinusCircles32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<RingShape> shape;
};

// "target32bpp color", then numX numY offsetX offsetY spacingX spacingY
// baseRadius radiusAmplitude thickness rotationSpeed.
class RotatedSinusCircles32bpp : public Component {
public:
    static constexpr const char* kClassName = "RotatedSinusCircles32bpp";
    // numX * numY above this is refused at creation.
    static constexpr int kMaxRings = 65536;
    explicit RotatedSinusCircles32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<RingShape> shape;
    int numX = 0, numY = 0;
    float gridCentreX = 0.0f, gridCentreY = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    float spacingX = 0.0f, spacingY = 0.0f;
    float rotationSpeed = 0.0f;
    float baseRadius = 0.0f, radiusAmplitude = 0.0f;
    float thickness = 0.0f;
};

// A vertical band of colour2 over colour1 whose two edges wave independently.
// The edge arrays have one entry per row of the target.
struct BandState {
    BandState(int width, int height, std::uint32_t colour1, std::uint32_t colour2);

    // Edges for time t.
    void computeEdges(float t);
    // Fills the rows of `pixels` (width x height) from the edges.
    void fillRows(std::uint32_t* pixels) const;

    int width;
    int height;
    std::uint32_t colour1, colour2, colour1Again;
    std::vector<float> left;
    std::vector<float> right;
    float ampA = 0.05f, ampB = 0.1f;
    float freqA = 0.05f, freqB = 0.02f;
    float offsetA = 0.2f, offsetB = 0.6f;
};

// "target32bpp color1 color2"
class BackSinus32bpp : public Component {
public:
    static constexpr const char* kClassName = "BackSinus32bpp";
    explicit BackSinus32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<BandState> state;
};

}  // namespace halvane
