#pragma once

#include "effects2d/discs/DiscShape.h"

namespace halvane {

// A soft ring: the disc part describes the outer edge (innerCount is the outer
// count, ringCount the outer fade); inside it the entries below the inner
// count are left alone except for an increasing inner fade.
class RingShape : public DiscShape {
public:
    RingShape(int width, int height) : DiscShape(width, height) {}

    // Outer count trunc(2 pi outer^2), outer fade trunc(2 pi (outer +
    // outerBlur)^2 - outer count) at most 4096; inner count trunc(2 pi
    // inner^2), inner fade trunc(2 pi inner^2 - 2 pi (inner - innerBlur)^2) at
    // most 4096 and at most the inner count.
    void setRingSize(float innerRadius, float outerRadius, float innerBlur, float outerBlur);

    void draw(std::uint32_t* pixels) override;

    float innerRadius = 0.0f;
    float innerBlur = 0.0f;
    std::int32_t innerCountRing = 0;  // entries inside the ring's hole
    std::int32_t innerFadeCount = 0;
    float innerFade[kMaxFade] = {};
};

}  // namespace halvane
