#pragma once

#include <cstdint>
#include <vector>

#include "pixels/Layer32bpp.h"
#include "pixels/Palette.h"

namespace halvane {

// A chain of points on a closed-form curve that changes with time; neighbours
// are joined by antialiased lines and every point carries a flare sprite.
struct PointSystem {
    PointSystem(int count, const Palette* palette, const Layer32bpp* flare);

    // Points for time t around the target's centre plus the position offset.
    void computePoints(float t, const Layer32bpp& target);
    // Lines between neighbours and a flare on every point; nothing for a
    // count below 1.
    void draw(Layer32bpp& target);

    std::int32_t mode = 32;
    std::int32_t count;
    float amplitude = 1.0f;
    std::vector<float> points;  // x0, y0, x1, y1, ... in target pixels
    const Palette* palette;
    const Layer32bpp* flare;
    float positionX = 0.0f, positionY = 0.0f;
};

}  // namespace halvane
