#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "effects2d/discs/DiscShape.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// A chain of points on a closed-form curve that changes with time; neighbours
// are joined by antialiased lines and every point carries a flare sprite.
struct PointSystem {
    PointSystem(int count, const Palette* palette, const Layer32bpp* flare);

    // Points for time t around the target's centre plus the position offset.
    void computePoints(float t, const Layer32bpp& target);
    // Lines between neighbours and a flare on every point; nothing for a
    // count below 1.
    void draw(Layer32bpp& target);

    std::int32_t mode = 32;
    std::int32_t count;
    float amplitude = 1.0f;
    std::vector<float> points;  // x0, y0, x1, y1, ... in target pixels
    const Palette* palette;
    const Layer32bpp* flare;
    float positionX = 0.0f, positionY = 0.0f;
};

// "target32bpp nbrPoints palette flareImage positionTrack amplitudeTrack
// renduTrack"
class DynamicSystem32bpp : public Component {
public:
    static constexpr const char* kClassName = "DynamicSystem32bpp";
    static constexpr int kMaxPoints = 65536;
    explicit DynamicSystem32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<PointSystem> system;
    KeytrackVector2* positionTrack;
    KeytrackInt* renduTrack;
    KeytrackFloat* amplitudeTrack;
};

// Soft dots whose radius follows an 8-bit pattern, laid out in a 16 x 16
// frame (the target must hold at least 16 x 16 pixels).
struct DotGrid {
    DotGrid(const Layer8bpp& pattern, std::uint32_t colour);

    // One dot per pattern byte into a 16-pixel-wide, 16-row pixel array.
    void draw(std::uint32_t* pixels);

    int patternWidth, patternHeight;
    const std::uint8_t* pattern;
    float scaleX = 1.5f, scaleY = 1.5f;
    float offsetX = -0.75f, offsetY = -0.75f;
    float largestRadius = 8.0f;
    float smallestRadius = 1.0f;
    DiscShape dot;
};

// "target32bpp pattern8bpp Color"
class OchreDot32bpp : public Component {
public:
    static constexpr const char* kClassName = "OchreDot32bpp";
    explicit OchreDot32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer8bpp* pattern;
    std::unique_ptr<DotGrid> grid;
};

// A column of square S x S frames (frame k from film row k * S).
struct FrameStrip {
    const Layer32bpp* film = nullptr;
    int frameCount = 0;
    int frameSize = 0;
};

// Halftone of film frames: one cell per pattern byte, W / S by H / S pixels
// apart, showing frame min(byte, frameCount - 1). Cells past the pattern's
// patternBytes bytes are not drawn.
void drawHalftoneSprites(Layer32bpp& target, const FrameStrip& strip, const std::uint8_t* pattern,
                         int patternBytes, int mode);

// "target32bpp pattern8bpp Video32bpp renduTrack"
class OchreSprite32bpp : public Component {
public:
    static constexpr const char* kClassName = "OchreSprite32bpp";
    explicit OchreSprite32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* film;
    Layer8bpp* pattern;
    FrameStrip strip;
    KeytrackInt* renduTrack;
};

}  // namespace halvane
