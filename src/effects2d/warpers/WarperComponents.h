#pragma once

// The warper components. The grid-mapped effects draw a 256 x 256 texture
// through a GridWarper (textures are indexed by the low byte of each
// coordinate, so they wrap); the displacement moves every pixel of a picture
// by a table; the zoom feedback effects zoom, blur or shrink the target onto
// itself.

#include <cstdint>
#include <memory>

#include "effects2d/warpers/GridWarper.h"
#include "effects2d/warpers/WarperGrids.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// "target32bpp map32bpp positionTrack angleTrack zoomtrack"
class RotozoomKeytrack32bpp : public Component {
public:
    static constexpr const char* kClassName = "RotozoomKeytrack32bpp";
    RotozoomKeytrack32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<RotozoomGrid> engine_;
    const Layer32bpp* map_;
    KeytrackVector2* position_;
    KeytrackFloat* angle_;
    KeytrackFloat* zoom_;
};

// "target32bpp map32bpp"
class TamselWarper32bpp : public Component {
public:
    static constexpr const char* kClassName = "TamselWarper32bpp";
    TamselWarper32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    std::unique_ptr<WaveGrid> engine_;
    const Layer32bpp* map_;
};

// The lit grid effects, "target32bpp map8bpp lut32bpp": per frame the grid
// renders texels and light into two temporary 8-bit layers from the layer
// memory manager, and the lut combines them into the target.
class LitGridEffect : public Component {
public:
    void run(float t) override;

protected:
    // The grid of each effect, for a target of that size.
    using GridMaker = std::unique_ptr<GridWarper> (*)(int width, int height);
    LitGridEffect(Sequencer& sequencer, TextParser& parser, const char* className,
                  GridMaker makeGrid);

private:
    Layer32bpp* target_;
    std::unique_ptr<GridWarper> engine_;
    const Layer8bpp* map_;
    const Layer32bpp* lut_;
};

class TamselWarperLight32bpp : public LitGridEffect {
public:
    static constexpr const char* kClassName = "TamselWarperLight32bpp";
    TamselWarperLight32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
};

class TamselFloor32bpp : public LitGridEffect {
public:
    static constexpr const char* kClassName = "TamselFloor32bpp";
    TamselFloor32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
};

class QuenbyWarper32bpp : public LitGridEffect {
public:
    static constexpr const char* kClassName = "QuenbyWarper32bpp";
    QuenbyWarper32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
};

// "target32bpp layer32bpp offset32bpp trackDecal(vector2)": the offsets
// table holds absolute pixel indices into the picture; the decal scrolls the
// picture. Every index (decal included) is clamped to the picture, so a table
// or decal that points outside it repeats the first or last pixel.
class Displacement32bpp : public Component {
public:
    static constexpr const char* kClassName = "Displacement32bpp";
    Displacement32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    const Layer32bpp* picture_;
    const Layer32bpp* offsets_;
    KeytrackVector2* decal_;
};

// "target32bpp zoomfactorTrack(float) renduTrack": the screen zoomed from its
// top-left corner onto itself, for feedback.
class Zoom32bpp : public Component {
public:
    static constexpr const char* kClassName = "Zoom32bpp";
    Zoom32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    KeytrackFloat* zoom_;
    KeytrackInt* rendu_;
};

// "target32bpp positionTrack zoomfactorTrack(float)": the screen zoomed
// about a position into a temporary layer (cleared to black first, so parts
// the zoomed copy leaves uncovered are black), then blurred back.
class ZoomBlur32bpp : public Component {
public:
    static constexpr const char* kClassName = "ZoomBlur32bpp";
    ZoomBlur32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    KeytrackVector2* position_;
    KeytrackFloat* zoom_;
};

// "target32bpp ": four half-size copies of the screen.
class ScaleDownQuad32bpp : public Component {
public:
    static constexpr const char* kClassName = "ScaleDownQuad32bpp";
    ScaleDownQuad32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
};

}  // namespace halvane
