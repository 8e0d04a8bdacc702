/*
 * Draws ellipses as chains of straight antialiased lines, either closed or as separate dashes. The
 * caller sets the ramp and mode of the line beforehand; the functions here overwrite only its end
 * points before each draw.
 */
#include "effects2d/outlines/CircleOutline.h"

#include <cmath>

#include "pixels/ClipWindow.h"

namespace halvane {

namespace {

constexpr float kTurn = 6.2831855f;

}  // namespace

void drawCircleOutline(Layer32bpp& layer, AntialiasedLine& line, int segments, float centreX,
                       float centreY, float radiusX, float radiusY) {
    const ClipWindow clip(layer);
    const float step = kTurn / static_cast<float>(segments);
    float a = 0.0f;
    float px = std::cos(a) * radiusX + centreX;
    float py = std::sin(a) * radiusY + centreY;
    for (int i = 0; i < segments; ++i) {
        // Each end point becomes the next start, so neighbouring edges meet exactly and each step
        // needs only one new vertex.
        a += step;
        const float nx = std::cos(a) * radiusX + centreX;
        const float ny = std::sin(a) * radiusY + centreY;
        line.x0 = px;
        line.y0 = py;
        line.x1 = nx;
        line.y1 = ny;
        drawAntialiasedLine(line, layer, clip);
        px = nx;
        py = ny;
    }
}

void drawDashedOutline(Layer32bpp& layer, AntialiasedLine& line, float startAngle, float dashAngle,
                       float gapAngle, float centreX, float centreY, float radiusX, float radiusY) {
    const float advance = dashAngle + gapAngle;
    // The negated comparison also catches NaN. A finite, positive advance is what lets the loop
    // below move round the circle.
    if (!(advance > 0.0f) || !std::isfinite(advance) || !std::isfinite(startAngle)) {
        return;
    }
    const ClipWindow clip(layer);
    float a = startAngle;
    // Dashes start while less than one turn has passed: an advance of 1.0 from angle 0 gives
    // seven, starting at 0 to 6. The last one may end beyond the turn.
    for (int k = 0; k < kMaxDashes && a - startAngle < kTurn; ++k) {
        const float b = a + dashAngle;
        line.x0 = std::cos(a) * radiusX + centreX;
        line.y0 = std::sin(a) * radiusY + centreY;
        line.x1 = std::cos(b) * radiusX + centreX;
        line.y1 = std::sin(b) * radiusY + centreY;
        drawAntialiasedLine(line, layer, clip);
        const float next = a + advance;
        // Near 1e9 neighbouring floats are 64 apart, so adding 1 leaves the angle unchanged and
        // the same dash would repeat up to the cap.
        if (!(next > a)) {
            break;  // the angle no longer grows at this magnitude
        }
        a = next;
    }
}

}  // namespace halvane
