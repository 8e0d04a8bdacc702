/*
 * Turns script parameters and keytracks into calls that draw whole or dashed circles. The
 * constructors read the parser in script order and keep the layer, ramp and tracks. Each run
 * evaluates the tracks at the given time, converts the position to pixels and passes one radius
 * for both axes, so the shape stays round whatever the layer's proportions.
 */
#include "effects2d/outlines/OutlineComponents.h"

#include <cmath>
#include <string>

#include "components/ComponentParameters.h"
#include "effects2d/outlines/CircleOutline.h"
#include "io/TextParser.h"
#include "pixels/Palette.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

constexpr float kTurn = 6.2831855f;

// centre = trunc((p + 1) * layer centre), as floats.
float centreOf(float p, int layerCentre) {
    // Position 0 is the layer centre, -1 is pixel 0 and 1 is twice the centre: with a centre of
    // 160, p = 0.5 gives 240.
    const float v = (p + 1.0f) * static_cast<float>(layerCentre);
    return std::isfinite(v) ? std::trunc(v) : v;
}

}  // namespace

Circle32bpp::Circle32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readLayer32(parser).value;
    line_.ramp = readPalette(parser)->entries;
    // Only a starting value: run replaces the mode from its track before drawing.
    line_.mode = 32;
    const int precision = parser.readInt();
    if (precision > kMaxSegments) {
        rejectParameters(
            sequencer, kClassName,
            "precision " + std::to_string(precision) + " is above " + std::to_string(kMaxSegments));
    }
    // Three is the fewest edges that enclose an area. Zero and negative precisions are raised too,
    // so the angle step is never divided by zero.
    segments_ = precision < 3 ? 3 : precision;
    position_ = aquireKeytrackVector2(parser);
    radius_ = aquireKeytrackFloat(parser);
    rendu_ = aquireKeytrackInt(parser);
    invalidateLineRowTable();
}

void Circle32bpp::run(float t) {
    const TrackVector2 p = position_->evaluate(t);
    const float r = radius_->evaluate(t);
    line_.mode = rendu_->evaluate(t);
    drawCircleOutline(*target_, line_, segments_, centreOf(p.x, target_->centreX),
                      centreOf(p.y, target_->centreY), r, r);
}

DashedCircle32bpp::DashedCircle32bpp(TextParser& parser) {
    target_ = readLayer32(parser).value;
    line_.ramp = readPalette(parser)->entries;
    line_.mode = 32;
    numDashes_ = aquireKeytrackFloat(parser);
    ratio_ = aquireKeytrackFloat(parser);
    position_ = aquireKeytrackVector2(parser);
    // Rotation is read before radius, as in the script, although the fields are declared the other
    // way round. Swapping these reads would exchange the two tracks.
    rotation_ = aquireKeytrackFloat(parser);
    radius_ = aquireKeytrackFloat(parser);
    rendu_ = aquireKeytrackInt(parser);
    invalidateLineRowTable();
}

void DashedCircle32bpp::run(float t) {
    const float n = numDashes_->evaluate(t);
    const float q = ratio_->evaluate(t);
    // Dash and gap always share one period: n = 8 and q = 0.25 give a period of about 0.785, a
    // dash of 0.196 and a gap of 0.589 radians. A zero n only yields non-finite floats here, which
    // the test below keeps from being drawn.
    const float period = kTurn / n;
    const float dashAngle = period * q;
    const float gapAngle = (1.0f - q) * period;
    const float startAngle = rotation_->evaluate(t);
    const TrackVector2 p = position_->evaluate(t);
    const float centreX = centreOf(p.x, target_->centreX);
    const float centreY = centreOf(p.y, target_->centreY);
    const float r = radius_->evaluate(t);
    line_.mode = rendu_->evaluate(t);
    // More dashes than the cap would only repaint the same circle.
    if (!(n > 0.0f) || n > static_cast<float>(kMaxDashes)) {
        // A NaN dash count also ends here, because the comparison is negated.
        return;
    }
    drawDashedOutline(*target_, line_, startAngle, dashAngle, gapAngle, centreX, centreY, r, r);
}

}  // namespace halvane
