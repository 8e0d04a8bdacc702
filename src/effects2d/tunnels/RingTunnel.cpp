/*
 * Moves a fixed pool of line segments towards the viewer and draws them in perspective. The update
 * step works out the frame's angle and sway once, shifts the depths by the scaled time since the
 * previous call, and recycles segments that come too close; drawing only reads the result.
 * Positions therefore depend on the sequence of updates, not on the time alone.
 */
#include "effects2d/tunnels/RingTunnel.h"

#include <cmath>

namespace halvane {

RingTunnel::RingTunnel(std::uint32_t colour) : ramp(buildColourRamp(colour, 0)) {
    for (int k = 0; k < kPoints; ++k) {
        // Depths run from 256 down to 1, and x and y stay 0 until a segment's first respawn.
        points[k] = Point{0.0f, 0.0f, static_cast<float>(256 - k)};
        sway[k] = Sway{0.0f, 0.0f};
    }
}

void RingTunnel::update(float T) {
    const float s = T * speed;
    const float delta = s - lastScaledTime;
    lastScaledTime = s;
    twist += delta * twistRate;
    currentAngle = twist * s;
    swayPhaseX = s * swayFrequencyX;
    swayPhaseY = s * swayFrequencyY;
    const float dz = delta * depthSpeed;
    for (int j = 0; j < kPoints / 2; ++j) {
        Point& head = points[2 * j];
        Point& tail = points[2 * j + 1];
        head.z -= dz;
        tail.z -= dz;
        if (tail.z <= 1.0f) {
            const float z = tail.z;
            tail.x = std::cos(currentAngle) * ringRadiusX;
            tail.y = std::sin(currentAngle) * ringRadiusY;
            head.x = std::cos(currentAngle + segmentAngle) * ringRadiusX;
            head.y = std::sin(currentAngle + segmentAngle) * ringRadiusY;
            // The overshoot z is carried over: with a margin of 1, a tail that reached -1 restarts
            // at 254 and its head at 255.
            tail.z = 256.0f - respawnMargin + z;
            head.z = 256.0f + z;
            // Fixed at respawn and added after projection, so the sway is in pixels and does not
            // shrink with distance.
            const Sway offset{swayAmplitudeX * std::sin(swayPhaseX),
                              swayAmplitudeY * std::cos(swayPhaseY)};
            sway[2 * j] = offset;
            sway[2 * j + 1] = offset;
        }
    }
}

void RingTunnel::draw(Layer32bpp& layer, const ClipWindow& clip) {
    if (mode == 0) {
        return;
    }
    const float midX = static_cast<float>(layer.width >> 1);
    const float midY = static_cast<float>(layer.height >> 1);
    AntialiasedLine line;
    line.ramp = ramp.data();
    line.mode = mode;
    for (int j = 0; j < kPoints / 2; ++j) {
        const Point& head = points[2 * j];
        const Point& tail = points[2 * j + 1];
        // A point at z = 0 projects to infinity, which the clip rejects.
        line.x0 = tail.x * focal / tail.z + midX + sway[2 * j + 1].sx;
        line.y0 = tail.y * focal / tail.z + midY + sway[2 * j + 1].sy;
        line.x1 = head.x * focal / head.z + midX + sway[2 * j].sx;
        line.y1 = head.y * focal / head.z + midY + sway[2 * j].sy;
        drawAntialiasedLine(line, layer, clip);
    }
}

}  // namespace halvane
