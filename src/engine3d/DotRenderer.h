#pragma once

#include "engine3d/Renderer.h"
#include "pixels/Sprite.h"

namespace halvane {

// Draws one sprite per vertex in view, centred on it and scaled by
// invZ * scaleRadius + baseRadius (1 is the picture's own size).
class DotRenderer : public Renderer {
public:
    DotRenderer(Scene* scene, const Layer32bpp& picture, float baseRadius, float scaleRadius);
    void prepare(float time) override;
    void draw32(Layer32bpp& layer, float time) override;

    Sprite sprite;  // its mode is the render mode of the dots
    float baseRadius;
    float scaleRadius;
};

}  // namespace halvane
