#pragma once

#include <cstdint>
#include <memory>

#include "effects2d/warpers/WarperGrids.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// The grid-mapped effects: a 256 x 256 texture drawn through a GridWarper.
// Textures are indexed by the low byte of each coordinate, so they wrap.

// "target32bpp map32bpp positionTrack angleTrack zoomtrack"
class RotozoomKeytrack32bpp : public Component {
public:
    static constexpr const char* kClassName = "RotozoomKeytrack32bpp";
    explicit RotozoomKeytrack32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<RotozoomGrid> engine;
    Layer32bpp* map;
    KeytrackVector2* position;
    KeytrackFloat* angle;
    KeytrackFloat* zoom;
};

// "target32bpp map32bpp"
class TamselWarper32bpp : public Component {
public:
    static constexpr const char* kClassName = "TamselWarper32bpp";
    explicit TamselWarper32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<WaveGrid> engine;
    Layer32bpp* map;
};

// The lit grid effects, "target32bpp map8bpp lut32bpp": per frame the grid
// renders texels and light into two temporary 8-bit layers from the layer
// memory manager, and the lut combines them into the target.
class LitGridEffect : public Component {
public:
    void run(float t) override;

    Layer32bpp* target;
    std::unique_ptr<GridWarper> engine;
    Layer8bpp* map;
    Layer32bpp* lut;

protected:
    LitGridEffect(TextParser& parser, const char* className);
};

class TamselWarperLight32bpp : public LitGridEffect {
public:
    static constexpr const char* kClassName = "TamselWarperLight32bpp";
    explicit TamselWarperLight32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
};

class TamselFloor32bpp : public LitGridEffect {
public:
    static constexpr const char* kClassName = "TamselFloor32bpp";
    explicit TamselFloor32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
};

class QuenbyWarper32bpp : public LitGridEffect {
public:
    static constexpr const char* kClassName = "QuenbyWarper32bpp";
    explicit QuenbyWarper32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
};

}  // namespace halvane
