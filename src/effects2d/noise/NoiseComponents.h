#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pixels/Layer32bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// Full-width bands of one colour at random heights, the same within each
// whole second of local time.
struct BandSettings {
    float cover = 0.5f;
    std::int32_t minimumWidth = 8;
    std::int32_t maximumWidth = 32;
    std::uint32_t colour = 0;
    std::int32_t mode = 32;
};

// Draws the bands of time t into target (bands at least one row high).
void drawBands(Layer32bpp& target, const BandSettings& settings, float t);

// "target32bpp Color minLargeur maxLargeur coverTrack renduTrack"
class ConcreteBands32bpp : public Component {
public:
    static constexpr const char* kClassName = "ConcreteBands32bpp";
    explicit ConcreteBands32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    BandSettings settings;
    KeytrackFloat* coverTrack;
    KeytrackInt* renduTrack;
};

// A source centred on the target, its visible rows copied sideways by one
// offset each. The offset table holds one entry per target row.
class RowShifter {
public:
    RowShifter(int width, int height);
    virtual ~RowShifter() = default;

    // Row offsets of the visible rows.
    virtual void generate(float value) = 0;
    // Copies the visible rows, each moved by its offset and cut at the
    // target's sides; the rest of the target keeps its content.
    virtual void draw(std::uint32_t* target) const;

    void setSource(const Layer32bpp& source);
    // Placement of the source and its visible rows r0 .. r1 - 1.
    int left() const { return (width >> 1) - (sourceWidth >> 1); }
    int top() const { return (height >> 1) - (sourceHeight >> 1); }
    int firstRow() const;
    int endRow() const;

    std::int32_t width;
    std::int32_t height;
    float centreX = 0.0f;
    float centreY = 0.0f;
    const std::uint32_t* sourcePixels = nullptr;
    std::int32_t sourceWidth = 0;
    std::int32_t sourceHeight = 0;
    std::vector<std::int32_t> offsets;
};

// Offsets in [0, amplitude) from a generator restarted at seed 1 every frame.
class RandomRowShifter : public RowShifter {
public:
    using RowShifter::RowShifter;
    void generate(float amplitude) override;
};

// Offsets trunc(cos(r * frequency + t) * amplitude) per source row r.
class WaveRowShifter : public RowShifter {
public:
    using RowShifter::RowShifter;
    void generate(float t) override;

    float amplitude = 16.0f;
    float frequency = 0.01f;
};

// "target32bpp source amplitudeTrack"
class CanalPlus32bpp : public Component {
public:
    static constexpr const char* kClassName = "CanalPlus32bpp";
    explicit CanalPlus32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* source;
    std::unique_ptr<RandomRowShifter> shifter;
    KeytrackFloat* amplitudeTrack;
};

// "target32bpp source trackfloat(amplitude) trackfloat(frequence)"
class CanalPlusFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "CanalPlusFilter32bpp";
    explicit CanalPlusFilter32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* source;
    std::unique_ptr<WaveRowShifter> shifter;
    KeytrackFloat* amplitudeTrack;
    KeytrackFloat* frequencyTrack;
};

// Full-width lines on about one row in ten, chosen afresh every 0.1 s. The
// row flags are sized from the target.
class LineFlicker {
public:
    LineFlicker(int width, int height, std::uint32_t colour);
    virtual ~LineFlicker() = default;

    virtual void drawRowLine(std::uint32_t* row);
    virtual void draw(std::uint32_t* target);
    void update(float t);

    std::int32_t width;
    std::int32_t height;
    std::uint32_t colour;
    std::int32_t minimumLength;
    std::int32_t maximumLength;
    std::int32_t minimumGap = 0;
    std::int32_t maximumGap = 0;
    std::int32_t threshold = 3276;
    float period = 0.1f;
    float lastTime = -100.0f;
    std::int32_t mode = 32;
    std::vector<std::uint8_t> rowFlags;  // one per row (max(W, H) entries)
    std::uint32_t seed = 0;
};

// "target32bpp color renduTrack"
class NoiseLines32bpp : public Component {
public:
    static constexpr const char* kClassName = "NoiseLines32bpp";
    explicit NoiseLines32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<LineFlicker> flicker;
    KeytrackInt* renduTrack;
};

// Rounded corners in a background colour: the pixels outside a circle of the
// radius in each corner, listed once (solid ones and a one-pixel blended edge)
// and each standing for its four mirrored pixels.
struct CornerMask {
    static constexpr int kMaxRadius = 64;

    struct EdgePixel {
        std::int32_t x, y;
        float weight;  // the old pixel's share
    };
    struct SolidPixel {
        std::int32_t x, y, unused;
    };

    // Pixels that would fall outside a target smaller than the radius are
    // left out of the lists.
    CornerMask(int width, int height, std::uint32_t colour, int radius);
    void draw(std::uint32_t* target) const;

    std::int32_t width;
    std::int32_t height;
    float red, green, blue;
    std::uint32_t colour;
    std::int32_t radius;
    std::int32_t profile[kMaxRadius] = {};
    std::vector<EdgePixel> edges;
    std::vector<SolidPixel> solids;
    std::int32_t edgeCount = 0;
    std::int32_t solidCount = 0;
};

// "target32bpp backcolor (int)rayon"
class AddCorners32bpp : public Component {
public:
    static constexpr const char* kClassName = "AddCorners32bpp";
    explicit AddCorners32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<CornerMask> mask;
};

}  // namespace halvane
