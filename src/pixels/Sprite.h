#pragma once

#include <cstdint>

#include "pixels/ClipWindow.h"
#include "pixels/Palette.h"

namespace halvane {

class Layer;
class Layer32bpp;
class Layer8bpp;

// A rectangular picture drawn onto a 32-bit layer at a pixel position,
// optionally scaled (16.16 stepping, no filtering) and clipped to a
// ClipWindow. One record serves all four kinds; the drawing routine the caller
// uses picks the kind:
//   draw              32-bit picture through the render mode `mode`
//   drawAlphamap      32-bit picture, translucency from the 8-bit `alphamap`
//   drawAlphachannel  32-bit picture, translucency from its own alpha bytes
//   drawBitmap        8-bit indices through `palette` (unscaled only)
// `keyFlag` 0: plain kind skips pixels equal to 0, palette kind draws every
// index. `keyFlag` 1: plain kind draws every pixel, palette kind skips index 0.
// Alpha values: 0 skips, 1-35 are render modes (32 plain copy), 36-255 copy.
class Sprite {
public:
    Sprite() = default;
    // Size and pixels from the layer; position 0, scale 1, keyFlag 0, mode 32.
    explicit Sprite(const Layer32bpp& picture);
    explicit Sprite(const Layer8bpp& picture);
    Sprite(const std::uint32_t* pixels, int width, int height);
    Sprite(const std::uint8_t* indices, int width, int height);
    virtual ~Sprite() = default;
    Sprite(const Sprite&) = default;
    Sprite& operator=(const Sprite&) = default;

    void setAlphamap(const std::uint8_t* map) { alphamap = map; }
    void setPalette(const Palette* p) { palette = p; }

    // Centres the sprite, at the scale it holds now, on unit coordinates
    // (u, v) of the target: x = ceil((u + 1) * centreX - width * scaleX / 2).
    void setPosition(float u, float v, const Layer& target);

    // Computes drawW/drawH, dstX/dstY, srcX0/srcY0 and the steps; false when
    // nothing of the sprite is visible.
    bool clip(const ClipWindow& window);

    void draw(Layer32bpp& target, const ClipWindow& window);
    void drawAlphamap(Layer32bpp& target, const ClipWindow& window);
    void drawAlphachannel(Layer32bpp& target, const ClipWindow& window);
    void drawBitmap(Layer32bpp& target, const ClipWindow& window);

    // 16.16 fixed point.
    static constexpr int kFracBits = 16;
    static constexpr std::int32_t kOne16 = 1 << kFracBits;
    // Pictures up to this size keep every 16.16 source position in 32 bits;
    // larger ones are never drawn.
    static constexpr int kMaxPictureSide = 32767;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;  // top-left corner in target pixels
    std::int32_t y = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Set by clip.
    std::int32_t drawW = 0;
    std::int32_t drawH = 0;
    std::int32_t dstX = 0;
    std::int32_t dstY = 0;
    std::int32_t srcX0 = 0;  // 16.16
    std::int32_t srcY0 = 0;
    std::int32_t stepX = kOne16;  // 16.16 source step per target pixel
    std::int32_t stepY = kOne16;
    std::int32_t keyFlag = 0;
    // 32-bit pixels, or 8-bit indices for the palette kind.
    const void* pixels = nullptr;
    // Per kind: render mode (plain), alpha map (alpha-map kind), palette.
    std::int32_t mode = 32;
    const std::uint8_t* alphamap = nullptr;
    const Palette* palette = nullptr;
};

}  // namespace halvane
