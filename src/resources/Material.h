#pragma once

#include <cstdint>

namespace halvane {

class Layer32bpp;
class Layer8bpp;
struct Palette;

// How a mesh face is drawn (the repository type Material, read from a
// material file by readMaterialFile). Layers and palette are borrowed from
// the repository.
struct Material {
    // Bit 8 of rendu selects the sprite variant of the span writers.
    static constexpr std::int32_t kSpriteFlag = 256;

    std::int32_t rendu = 32;     // render mode (bits 0-7), plus kSpriteFlag
    std::int32_t depthMode = 2;  // 0 test only, 1 write only, 2 test and write, 3 none
    std::int32_t id = 4;         // material type (token2materialId), 4 flatColor
    bool doubleface = false;
    bool solid = true;
    Layer32bpp* map32bpp = nullptr;
    Layer8bpp* map8bpp = nullptr;
    Layer8bpp* lightmap8bpp = nullptr;
    Layer32bpp* lut = nullptr;
    std::uint32_t color = 0x000000FF;  // 0xAARRGGBB: blue 255
    Palette* palette = nullptr;
};

}  // namespace halvane
