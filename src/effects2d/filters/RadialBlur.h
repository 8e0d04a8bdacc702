#pragma once

#include <cstdint>
#include <memory>

namespace halvane {

// In-place radial smear: every pixel moves toward the pixel k / m closer to
// the centre (k its distance), processed from the centre outwards in four
// quadrants so the pixel looked at is already done.
struct RadialBlurState {
    // Centre (W >> 1, H >> 1), step tables for divisor 24, blend factor 0.95.
    RadialBlurState(int width, int height);

    // Centre in pixels, clamped into the layer so every pixel looked at lies
    // inside it.
    void setCentre(int x, int y);
    // entry d = trunc(s * d), d = -255 .. 255; s clamped to 0 .. 1 (NaN 0).
    void setBlend(float s);
    // stepX[k] = trunc(k * float(-1 / m)), stepY[k] = that * width. m below 1
    // (0 and negative values included) or NaN is taken as 1, which keeps the
    // pixel looked at between the pixel and the centre.
    void setSteps(float m);
    void blur(std::uint32_t* pixels) const;

    std::int32_t width;
    std::int32_t height;
    std::int32_t centreX;
    std::int32_t centreY;
    std::int32_t* stepX;  // indexed -width .. width - 1
    std::int32_t* stepY;  // indexed -height .. height - 1, times width
    std::unique_ptr<std::int32_t[]> stepStorage;
    std::int32_t* blend;  // indexed -255 .. 255
    std::unique_ptr<std::int32_t[]> blendStorage;
};

}  // namespace halvane
