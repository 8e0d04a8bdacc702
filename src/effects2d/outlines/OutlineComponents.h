#pragma once

#include "effects2d/tunnels/RingTunnel.h"
#include "pixels/AntialiasedLine.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;
struct Palette;

// A closed polygon of `segments` antialiased edges approximating the ellipse
// of radii (radiusX, radiusY) about (centreX, centreY), in pixels.
void drawCircleOutline(Layer32bpp& layer, AntialiasedLine& line, int segments, float centreX,
                       float centreY, float radiusX, float radiusY);
// Dashes of angle `dashAngle` separated by `gapAngle`, from startAngle round
// one turn; each dash is one chord. Non-positive periods draw nothing.
void drawDashedOutline(Layer32bpp& layer, AntialiasedLine& line, float startAngle, float dashAngle,
                       float gapAngle, float centreX, float centreY, float radiusX, float radiusY);

// "target32bpp Palette (int)precision positionTrack radiusTrack renduTrack"
class Circle32bpp : public Component {
public:
    static constexpr const char* kClassName = "Circle32bpp";
    // Polygons with more edges are refused at creation.
    static constexpr int kMaxSegments = 65536;

    explicit Circle32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    AntialiasedLine line;
    int segments = 16;
    float radiusX = 32.0f, radiusY = 32.0f;
    float centreX = 0.0f, centreY = 0.0f;
    KeytrackVector2* position;
    KeytrackFloat* radius;
    KeytrackInt* rendu;
};

// "target32bpp Palette (float)numDashesTrack ratioTrack positionTrack
// (float)rotationTrack radiusTrack renduTrack"
class DashedCircle32bpp : public Component {
public:
    static constexpr const char* kClassName = "DashedCircle32bpp";

    explicit DashedCircle32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    AntialiasedLine line;
    float radiusX = 32.0f, radiusY = 32.0f;
    float centreX = 0.0f, centreY = 0.0f;
    float dashAngle = 0.01f, gapAngle = 0.01f;
    float startAngle = 0.0f;
    KeytrackFloat* numDashes;
    KeytrackFloat* ratio;
    KeytrackVector2* position;
    KeytrackFloat* radius;
    KeytrackFloat* rotation;
    KeytrackInt* rendu;
};

// "target32bpp color renduTrack"
class NubisTunnel32bpp : public Component {
public:
    static constexpr const char* kClassName = "NubisTunnel32bpp";

    explicit NubisTunnel32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    RingTunnel tunnel;
    KeytrackInt* rendu;
};

}  // namespace halvane
