/*
 * Computes a moving chain of points and draws it as antialiased lines with a flare on each point
 * within range. computePoints must run before draw, which reads the stored coordinates; both share
 * the points array, two floats per point. Amplitude and position shape the points, while the mode
 * applies to lines and flares alike.
 */
#include "effects2d/particles/PointSystem.h"

#include <cmath>

#include "pixels/AntialiasedLine.h"
#include "pixels/ClipWindow.h"
#include "pixels/Sprite.h"

namespace halvane {

namespace {

constexpr float kStep = 0.030000005f;
// Points farther off than this get no flare (their pixel position would not
// fit an int); lines from them are clipped as usual.
constexpr float kFarAway = 1e7f;

}  // namespace

// A negative count allocates nothing, and the loops over count then do nothing.
PointSystem::PointSystem(int n, const Palette* p, const Layer32bpp* f)
    : count(n), points(static_cast<std::size_t>(n > 0 ? 2 * n : 0)), palette(p), flare(f) {}

void PointSystem::computePoints(float t, const Layer32bpp& target) {
    const float A = amplitude;
    // The same step scales time and the spacing along the curve, so changing it alters both speed
    // and shape.
    const float T = kStep * t;
    const float c1 = std::cos(0.1f * T);
    const float s1 = std::sin(0.1f * T);
    const float c2 = std::cos(0.05f * T);
    const float cx = static_cast<float>(target.width >> 1) + positionX;
    const float cy = static_cast<float>(target.height >> 1) + positionY;
    for (int i = 0; i < count; ++i) {
        const float a = kStep * static_cast<float>(i) + 1.5f;
        // The phase p multiplies time by the point's parameter, so neighbouring points drift apart
        // in phase as t grows, while q moves them all equally.
        const float p = T * a;
        const float q = T + a;
        const float sq = std::sin(q), cq = std::cos(q);
        const float sp = std::sin(p), cp = std::cos(p);
        // Every term carries A, so amplitude 0 puts all points on the centre. At t = 0 with A =
        // 100, point 0 has a = 1.5 and lies near (cx + 17.7, cy + 0.5).
        points[2 * i] = c1 * (A * c2 * sq * cq + a * A * cq * cp) + s1 * A * cp * sq + cx;
        points[2 * i + 1] = c1 * (A * c2 * cq * cq + a * A * cq * sp) + s1 * A * cp * cq + cy;
    }
}

void PointSystem::draw(Layer32bpp& target) {
    if (count < 1) {
        return;
    }
    ClipWindow clip(target);
    clip.yMax -= 1;  // keeps the two-pixel pairs and the flares off the last row
    invalidateLineRowTable();
    Sprite sprite(*flare);
    sprite.mode = mode;
    sprite.scaleX = sprite.scaleY = 1.0f;
    auto flareOn = [&](int i) {
        const float x = points[2 * i];
        const float y = points[2 * i + 1];
        // The negated tests also skip NaN coordinates, which cannot be converted to int.
        if (!(std::fabs(x) < kFarAway) || !(std::fabs(y) < kFarAway)) {
            return;
        }
        sprite.setPosition(target.toUnitX(static_cast<int>(x)), target.toUnitY(static_cast<int>(y)),
                           target);
        sprite.draw(target, clip);
    };
    AntialiasedLine line;
    line.ramp = palette->entries;
    line.mode = mode;
    // The flare of point i - 1 waits until both lines meeting there are drawn, so it lies over
    // their joint.
    for (int i = 1; i < count; ++i) {
        line.x0 = points[2 * (i - 1)];
        line.y0 = points[2 * (i - 1) + 1];
        line.x1 = points[2 * i];
        line.y1 = points[2 * i + 1];
        drawAntialiasedLine(line, target, clip);
        flareOn(i - 1);
    }
    // The last point starts no line, so its flare is drawn here; with a count of 1 it is the only
    // thing drawn.
    flareOn(count - 1);
}

}  // namespace halvane
