#pragma once

#include <cstdint>

#include "engine3d/Renderer.h"

namespace halvane {

struct Palette;

// Draws the visible edges of every mesh as antialiased lines whose colour
// ramp is the first 32 entries of palette, blended with render mode rendu.
class WireframeRenderer : public Renderer {
public:
    WireframeRenderer(Scene* scene, const Palette* palette) : Renderer(scene), palette(palette) {}
    void prepare(float time) override;
    void draw32(Layer32bpp& layer, float time) override;

    const Palette* palette;
    std::int32_t rendu = 32;
};

}  // namespace halvane
