#pragma once

#include <cstdint>

namespace halvane {

class Layer32bpp;
class Layer8bpp;
struct Palette;

// The material types (id), as token2materialId gives them; 7 is unused.
enum MaterialType : std::int32_t {
    kMaterialTexture32bpp = 0,
    kMaterialTextureAnysize32bpp = 1,
    kMaterialTexture8bpp = 2,
    kMaterialGouraud8bpp = 3,
    kMaterialFlatColor = 4,
    kMaterialFlatPattern = 5,
    kMaterialGouraud32bpp = 6,
    kMaterialDualTexture8bpp = 8,
};
inline constexpr int kMaterialTypeCount = 9;

// Depth behaviour of the spans (depthMode).
enum DepthMode : std::int32_t {
    kDepthTestOnly = 0,
    kDepthWriteOnly = 1,
    kDepthTestAndWrite = 2,
    kDepthNone = 3,
};

// How a mesh face is drawn (the repository type Material, read from a
// material file by readMaterialFile). Layers and palette are borrowed from
// the repository.
struct Material {
    // Bit 8 of rendu selects the sprite variant of the span writers.
    static constexpr std::int32_t kSpriteFlag = 256;

    std::int32_t rendu = 32;                      // render mode (bits 0-7), plus kSpriteFlag
    std::int32_t depthMode = kDepthTestAndWrite;  // DepthMode; the flushes override it
    std::int32_t id = kMaterialFlatColor;         // MaterialType
    bool doubleface = false;
    bool solid = true;  // false: drawn in the z-buffer renderer's second pass
    Layer32bpp* map32bpp = nullptr;
    Layer8bpp* map8bpp = nullptr;
    Layer8bpp* lightmap8bpp = nullptr;
    Layer32bpp* lut = nullptr;
    std::uint32_t color = 0x000000FF;  // 0xAARRGGBB: blue 255
    Palette* palette = nullptr;
};

}  // namespace halvane
