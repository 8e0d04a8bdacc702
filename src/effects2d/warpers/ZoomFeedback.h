#pragma once

#include <cstdint>

#include "pixels/Layer32bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// "target32bpp layer32bpp offset32bpp trackDecal(vector2)": the offsets
// table holds absolute pixel indices into the picture; the decal scrolls the
// picture. Every index (decal included) is clamped to the picture, so a table
// or decal that points outside it repeats the first or last pixel.
class Displacement32bpp : public Component {
public:
    static constexpr const char* kClassName = "Displacement32bpp";
    explicit Displacement32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    Layer32bpp* picture;
    Layer32bpp* offsets;
    KeytrackVector2* decal;
    const std::uint32_t* offsetPixels;
    std::int32_t offsetsWidth;
    std::int32_t offsetsHeight;
    const std::uint32_t* picturePixels;
    std::int32_t pictureWidth;
    std::int32_t pictureHeight;
    std::int32_t lastShift = 0;
};

// "target32bpp zoomfactorTrack(float) renduTrack": the screen zoomed from its
// top-left corner onto itself, for feedback.
class Zoom32bpp : public Component {
public:
    static constexpr const char* kClassName = "Zoom32bpp";
    explicit Zoom32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    KeytrackFloat* zoom;
    KeytrackInt* rendu;
};

// "target32bpp positionTrack zoomfactorTrack(float)": the screen zoomed
// about a position into a temporary layer (cleared to black first, so parts
// the zoomed copy leaves uncovered are black), then blurred back.
class ZoomBlur32bpp : public Component {
public:
    static constexpr const char* kClassName = "ZoomBlur32bpp";
    explicit ZoomBlur32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
    KeytrackVector2* position;
    KeytrackFloat* zoom;
};

// Interior pixels of destination (rows and columns 1 .. size - 2) become the
// four-neighbour average of source; the border is left alone. Both are
// width x height and distinct.
void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height);

// One pixel at a time, the reference the fast forms are tested against.
namespace scalar {
void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height);
}  // namespace scalar

// "target32bpp ": four half-size copies of the screen.
class ScaleDownQuad32bpp : public Component {
public:
    static constexpr const char* kClassName = "ScaleDownQuad32bpp";
    explicit ScaleDownQuad32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer32bpp* target;
};

}  // namespace halvane
