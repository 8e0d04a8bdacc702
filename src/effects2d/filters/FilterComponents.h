#pragma once

#include <cstdint>
#include <memory>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Sprite.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// 4096 random pixel offsets (dy * width + dx) applied cyclically: each target
// pixel i takes the source pixel i + offset, wrapped into the layer.
struct NoiseTable {
    static constexpr int kEntries = 4096;

    // Refilled once with minimum radius 0.5 and spread 1.5.
    NoiseTable(int width, int height);

    // Per entry: a whole-radian angle and a radius a .. a + b from two steps
    // of nextRandom. Entries are kept reduced into 0 .. W * H - 1, so an
    // offset below the first pixel wraps to the end of the layer.
    void refill(float minimum, float spread);
    void remap(std::uint32_t* target, const std::uint32_t* source) const;

    std::int32_t width;
    std::int32_t height;
    std::int32_t offsets[kEntries] = {};
    std::int32_t start = 0;
    std::uint32_t seed = 1;
};

// One fixed random direction per target pixel (8 to 32 pixels long); each
// non-zero source pixel is drawn that far out, scaled by 1 - intensity.
struct BurstField {
    BurstField(int targetWidth, int targetHeight);

    void draw(std::uint32_t* target, float intensity) const;

    std::unique_ptr<float[]> directions;  // dx, dy per target pixel
    const std::uint32_t* sourcePixels = nullptr;
    std::int32_t sourceWidth = 0;
    std::int32_t sourceHeight = 0;
    std::int32_t targetWidth;
    std::int32_t targetHeight;
    float placementX = 0.0f;
    float placementY = 0.0f;
    std::uint32_t seed = 1;
};

// 8 x 8 blocks whose pattern byte picks the resolution: 0-64 one block,
// 65-128 4 x 4 quarters, 129-192 2 x 2 parts, 193-255 every pixel. Blocks
// past the right or bottom edge are cut at the edge. Each layer is addressed
// with its own width.
void pixelize(std::uint32_t* target, int targetStride, const std::uint32_t* image, int imageStride,
              const std::uint8_t* pattern, int patternStride, int width, int height);

// line = trunc(dimension * clamp(t, 0, 1)): the height for directions 0 and
// 1, the width for 2 and 3.
int stretchLine(int width, int height, int direction, float t);
// direction 0: rows line .. H - 1 copy row line; 1: rows 0 .. line - 1 copy
// row line; 2: columns 0 .. line - 1 copy column line; 3: columns line .. W - 1
// copy column line. A line one past the end stands for the last row or
// column. Other directions draw nothing.
void stretchImage(std::uint32_t* pixels, int width, int height, int direction, int line);

// "target32bpp source floatTrack(min) floatTrack(max)"
class FuzzifyFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "FuzzifyFilter32bpp";
    explicit FuzzifyFilter32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* source;
    std::unique_ptr<NoiseTable> table;
    KeytrackFloat* minimum;
    KeytrackFloat* maximum;
};

// "target32bpp source trackIntensity"
class ParticleBlurFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "ParticleBlurFilter32bpp";
    explicit ParticleBlurFilter32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* source;
    std::unique_ptr<BurstField> field;
    KeytrackFloat* intensity;
};

// "target32bpp image32bpp pattern8bpp"
class PixelizeFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "PixelizeFilter32bpp";
    explicit PixelizeFilter32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* image;
    Layer8bpp* pattern;
    // Set at each run.
    std::uint32_t* targetPixels = nullptr;
    const std::uint32_t* imagePixels = nullptr;
    const std::uint8_t* patternPixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// "target32bpp Layer32bpp renduTrack"
class HighlightFilter32bpp : public Component {
public:
    static constexpr const char* kClassName = "HighlightFilter32bpp";
    static constexpr std::uint32_t kWhite = 0x00FFFFFF;
    explicit HighlightFilter32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Sprite star;
    KeytrackInt* rendu;
};

// "target32bpp int : direction de l'ecoulement (entre 0 et 3)"
class EcouleImage32bpp : public Component {
public:
    static constexpr const char* kClassName = "EcouleImage32bpp";
    explicit EcouleImage32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    struct State {
        std::int32_t width;
        std::int32_t height;
        std::int32_t direction;
        std::int32_t line;
    };

    Layer32bpp* target;
    std::unique_ptr<State> state;
};

// "target32bpp color renduTrack"
class Interleaving32bpp : public Component {
public:
    static constexpr const char* kClassName = "Interleaving32bpp";
    explicit Interleaving32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::uint32_t colour;
    KeytrackInt* rendu;
};

}  // namespace halvane
