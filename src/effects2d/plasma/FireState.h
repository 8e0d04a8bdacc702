#pragma once

#include <cstdint>
#include <memory>

#include "pixels/Layer8bpp.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// A fire on 8-bit palette indices: random heat is seeded in 4 x 4 blocks on
// the bottom four rows, then every frame moves it up two rows and cools it.
struct FireState {
    FireState(int width, int height, std::uint8_t* pixels);

    // Seeds the bottom rows; a last block of a width that is not a multiple
    // of 4 is clipped at the row end.
    void seed();
    // Lets the heat rise over rows 1, 3, 5, ... (SSE2).
    void rise();
    // The reference form of rise.
    void riseScalar();

    int width;
    int height;
    std::uint8_t* pixels;
    float intensity = 0.6f;
    std::int32_t seedValue = 1;  // 16 significant bits
};

// "target8bpp palette" (the palette is not read: the fire writes indices).
class PellowFire8bpp : public Component {
public:
    static constexpr const char* kClassName = "PellowFire8bpp";
    // The rise step needs six rows.
    static constexpr int kMinHeight = 6;
    explicit PellowFire8bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer8bpp* target;
    std::unique_ptr<FireState> state;
};

// Lights an 8-bit height map with a movable 256 x 256 light map: the height
// gradient plus the offset from the light picks a light map byte (row from
// the horizontal term, column from the vertical one); out of range is 0.
// The border rows and columns of the target are not written.
void bumpLight(std::uint8_t* target, const std::uint8_t* bump, const std::uint8_t* light, int width,
               int height, int lightColumn, int lightRow);

// "target8bpp bumpmap8bpp lightmap8bpp(256*256) trackPosition"
class BumpLightmap8bpp : public Component {
public:
    static constexpr const char* kClassName = "BumpLightmap8bpp";
    explicit BumpLightmap8bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

    Layer8bpp* target;
    Layer8bpp* bumpMap;
    Layer8bpp* lightMap;
    float lightX = 0.0f, lightY = 0.0f;
    KeytrackVector2* trackPosition;
};

}  // namespace halvane
