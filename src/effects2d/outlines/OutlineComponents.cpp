#include "effects2d/outlines/OutlineComponents.h"

#include <cmath>
#include <span>
#include <string>

#include "effects2d/EffectCheck.h"
#include "io/TextParser.h"
#include "pixels/Color.h"
#include "pixels/Palette.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

constexpr float kTurn = 6.2831855f;
// Dashes drawn at most per frame, whatever the track says.
constexpr int kMaxDashes = 65536;

// centre = trunc((p + 1) * layer centre), as floats.
float centreOf(float p, int layerCentre) {
    const float v = (p + 1.0f) * static_cast<float>(layerCentre);
    return std::isfinite(v) ? std::trunc(v) : v;
}

}  // namespace

void drawCircleOutline(Layer32bpp& layer, AntialiasedLine& line, int segments, float centreX,
                       float centreY, float radiusX, float radiusY) {
    const ClipWindow clip(layer);
    const float step = kTurn / static_cast<float>(segments);
    float a = 0.0f;
    float px = std::cos(a) * radiusX + centreX;
    float py = std::sin(a) * radiusY + centreY;
    for (int i = 0; i < segments; ++i) {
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
    if (!(advance > 0.0f) || !std::isfinite(advance) || !std::isfinite(startAngle)) {
        return;
    }
    const ClipWindow clip(layer);
    float a = startAngle;
    for (int k = 0; k < kMaxDashes && a - startAngle < kTurn; ++k) {
        const float b = a + dashAngle;
        line.x0 = std::cos(a) * radiusX + centreX;
        line.y0 = std::sin(a) * radiusY + centreY;
        line.x1 = std::cos(b) * radiusX + centreX;
        line.y1 = std::sin(b) * radiusY + centreY;
        drawAntialiasedLine(line, layer, clip);
        const float next = a + advance;
        if (!(next > a)) {
            break;  // the angle no longer grows at this magnitude
        }
        a = next;
    }
}

Circle32bpp::Circle32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    Palette* palette = aquirePalette(parser);
    line.ramp = palette->entries;
    line.mode = 32;
    const int precision = parser.readInt();
    if (precision > kMaxSegments) {
        failEffect(kClassName, "precision " + std::to_string(precision) + " above " +
                                   std::to_string(kMaxSegments));
    }
    segments = precision < 3 ? 3 : precision;
    position = aquireKeytrackVector2(parser);
    radius = aquireKeytrackFloat(parser);
    rendu = aquireKeytrackInt(parser);
    invalidateLineRowTable();
}

void Circle32bpp::run(float t) {
    const TrackVector2 p = position->evaluate(t);
    const float r = radius->evaluate(t);
    line.mode = rendu->evaluate(t);
    centreX = centreOf(p.x, target->centreX);
    centreY = centreOf(p.y, target->centreY);
    radiusX = radiusY = r;
    drawCircleOutline(*target, line, segments, centreX, centreY, radiusX, radiusY);
}

DashedCircle32bpp::DashedCircle32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    Palette* palette = aquirePalette(parser);
    line.ramp = palette->entries;
    line.mode = 32;
    numDashes = aquireKeytrackFloat(parser);
    ratio = aquireKeytrackFloat(parser);
    position = aquireKeytrackVector2(parser);
    rotation = aquireKeytrackFloat(parser);
    radius = aquireKeytrackFloat(parser);
    rendu = aquireKeytrackInt(parser);
    invalidateLineRowTable();
}

void DashedCircle32bpp::run(float t) {
    const float n = numDashes->evaluate(t);
    const float q = ratio->evaluate(t);
    const float period = kTurn / n;
    dashAngle = period * q;
    gapAngle = (1.0f - q) * period;
    startAngle = rotation->evaluate(t);
    const TrackVector2 p = position->evaluate(t);
    centreX = centreOf(p.x, target->centreX);
    centreY = centreOf(p.y, target->centreY);
    radiusX = radiusY = radius->evaluate(t);
    line.mode = rendu->evaluate(t);
    // More dashes than the cap would only repaint the same circle.
    if (!(n > 0.0f) || n > static_cast<float>(kMaxDashes)) {
        return;
    }
    drawDashedOutline(*target, line, startAngle, dashAngle, gapAngle, centreX, centreY, radiusX,
                      radiusY);
}

// Members are initialised in declaration order, which is the syntax order.
NubisTunnel32bpp::NubisTunnel32bpp(TextParser& parser)
    : target(aquireLayer32bpp(parser)),
      tunnel(aquireColor(parser)->value),
      rendu(aquireKeytrackInt(parser)) {
    invalidateLineRowTable();
}

void NubisTunnel32bpp::run(float t) {
    const float T = 30.0f * t;
    tunnel.mode = rendu->evaluate(t);
    ClipWindow clip(*target);
    clip.setBounds(1, target->height - 4, 1, target->width - 3);
    tunnel.update(T);
    tunnel.draw(*target, clip);
}

}  // namespace halvane
