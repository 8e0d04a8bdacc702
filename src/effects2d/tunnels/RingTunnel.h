#pragma once

#include <cstdint>

#include "pixels/AntialiasedLine.h"
#include "pixels/ClipWindow.h"
#include "pixels/Layer32bpp.h"

namespace halvane {

// A tunnel of glowing line segments flying towards the viewer. 128 segments
// (point pairs 2j, 2j + 1) move towards the camera; a segment that passes
// z = 1 is respawned at the far end on the ring at the current angle, so
// consecutive segments spiral, and sway offsets bend the far end.
class RingTunnel {
public:
    static constexpr int kPoints = 256;

    // Ramp from black to `colour`.
    explicit RingTunnel(std::uint32_t colour);

    // Advances to scaled time T (thirtieths of a second) from the last one.
    void update(float T);
    // Draws every segment (nothing when mode is 0).
    void draw(Layer32bpp& layer, const ClipWindow& clip);

    std::int32_t mode = 32;
    std::int32_t pointCount = kPoints;
    float lastScaledTime = 0.0f;
    float speed = 0.5f;
    float focal = 64.0f;
    float ringRadiusX = 128.0f;
    float ringRadiusY = 128.0f;
    float swayAmplitudeX = 41.0f;
    float swayAmplitudeY = 42.0f;
    float twist = 0.25f;
    float twistRate = 0.001f;
    float swayFrequencyX = 0.05f;
    float swayFrequencyY = 0.05f;
    float depthSpeed = 4.0f;
    float segmentAngle = 1.57f;
    float respawnMargin = 1.0f;
    float currentAngle = 0.0f;
    float swayPhaseX = 0.0f;
    float swayPhaseY = 0.0f;
    struct Point {
        float x, y, z;
    };
    struct Sway {
        float sx, sy;
    };
    Point points[kPoints];
    Sway sway[kPoints];
    ColourRamp ramp;
};

}  // namespace halvane
