/*
 * Draws discs, rings and a waving band onto a 32-bit layer. The constructors read their parameters
 * in script order and build a shape or band state from the target's size, so the target has to
 * keep that size afterwards. The runs derive size and position from t and the parameters. One
 * shape object serves for all the figures of a component: it is resized, moved and drawn again for
 * each.
 */
#include "effects2d/discs/DiscComponents.h"

#include <cmath>
#include <string>

#include "components/ComponentChecks.h"
#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "pixels/SpanOps.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// The target, checked to have pixels for the shape.
Layer32bpp* shapeTarget(const Sequencer& sequencer, TextParser& parser, const char* className) {
    const Named<Layer32bpp> target = readLayer32(parser);
    // At least 1 x 1 with pixel memory is demanded before a shape is built from the dimensions.
    requireLayerSize(sequencer, className, {"target32bpp", target}, 1, 1);
    return target.value;
}

// Builds a shape with the target's dimensions and its colour set; the colour is not changed later,
// while size and centre are set before each draw.
template <typename Shape>
std::unique_ptr<Shape> shapeFor(const Layer32bpp& target, std::uint32_t colour) {
    auto shape = std::make_unique<Shape>(target.width, target.height);
    shape->setColour(colour);
    return shape;
}

}  // namespace

ShapeDisc32bpp::ShapeDisc32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = shapeTarget(sequencer, parser, kClassName);
    shape_ = shapeFor<DiscShape>(*target_, readColor(parser)->value);
    position_ = aquireKeytrackVector2(parser);
    radius_ = aquireKeytrackFloat(parser);
    blur_ = aquireKeytrackFloat(parser);
}

void ShapeDisc32bpp::run(float t) {
    shape_->setDiscSize(radius_->evaluate(t), blur_->evaluate(t));
    const TrackVector2 p = position_->evaluate(t);
    shape_->setCentre(p.x, p.y);
    shape_->draw(target_->pixels32());
}

ShapeCorona32bpp::ShapeCorona32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = shapeTarget(sequencer, parser, kClassName);
    shape_ = shapeFor<RingShape>(*target_, readColor(parser)->value);
    position_ = aquireKeytrackVector2(parser);
    radius_ = aquireKeytrackFloat(parser);
    thickness_ = aquireKeytrackFloat(parser);
    blur_ = aquireKeytrackFloat(parser);
}

void ShapeCorona32bpp::run(float t) {
    const float r = radius_->evaluate(t);
    const float w = thickness_->evaluate(t);
    const float b = blur_->evaluate(t);
    // The thickness is added outwards: radius 10 and thickness 3 give the edges 10 and 13, both
    // with the same blur.
    shape_->setRingSize(r, r + w, b, b);
    const TrackVector2 p = position_->evaluate(t);
    shape_->setCentre(p.x, p.y);
    shape_->draw(target_->pixels32());
}

BigDiscs32bpp::BigDiscs32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = shapeTarget(sequencer, parser, kClassName);
    // The background colour comes before the disc colour in the script, so these two reads must
    // keep their order.
    background_ = readColor(parser)->value;
    shape_ = shapeFor<DiscShape>(*target_, readColor(parser)->value);
    count_ = parser.readInt();
    // Only the upper limit is tested; a count of 0 or below leaves the loop in run without a pass,
    // and just the background is painted.
    if (count_ > kMaxDiscs) {
        rejectParameters(
            sequencer, kClassName,
            "numDisques " + std::to_string(count_) + " is above " + std::to_string(kMaxDiscs));
    }
}

void BigDiscs32bpp::run(float t) {
    spanFillDword(target_->pixels32(), background_, target_->pixelCount());
    for (int i = 0; i < count_; ++i) {
        const float fi = static_cast<float>(i);
        // The size stays between 10 and 30 and the blur between 2 and 6. The index i shifts the
        // phase, so the discs pulse and move out of step with one another.
        shape_->setDiscSize(10.0f * std::cos(fi + t) + 20.0f,
                            2.0f * std::cos(0.2f * t + fi) + 4.0f);
        shape_->setCentre(0.9f * std::cos(0.6f * t + fi),
                          0.9f * std::cos(std::sin(0.4f * t + fi) + 0.5f * t + fi));
        shape_->draw(target_->pixels32());
    }
}

SinusCircles32bpp::SinusCircles32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = shapeTarget(sequencer, parser, kClassName);
    shape_ = shapeFor<RingShape>(*target_, readColor(parser)->value);
}

void SinusCircles32bpp::run(float t) {
    // Ring centres lie 32 pixels apart: a 640 x 480 target gets 19 columns (32 to 608) and 13 rows
    // (36 to 420). A target narrower than 64 or lower than 72 pixels gets none.
    for (int y = 36; y <= target_->height - 36; y += 32) {
        for (int x = 32; x <= target_->width - 32; x += 32) {
            // The phase depends on x + y, so rings on the same diagonal have the same radius,
            // between 2 and 6.
            const float r = 2.0f * std::cos(static_cast<float>(x + y) + t) + 4.0f;
            shape_->setRingSize(r, r + 3.0f, 1.0f, 1.0f);
            // Pixel positions are converted first, as setCentre is given unit coordinates here and
            // not pixels.
            shape_->setCentre(target_->toUnitX(x), target_->toUnitY(y));
            shape_->draw(target_->pixels32());
        }
    }
}

RotatedSinusCircles32bpp::RotatedSinusCircles32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = shapeTarget(sequencer, parser, kClassName);
    shape_ = shapeFor<RingShape>(*target_, readColor(parser)->value);
    numX_ = parser.readInt();
    numY_ = parser.readInt();
    // Negative counts are tested first because two of them would give a positive product. The
    // product is taken in long long, since 65536 x 65536 would overflow an int. A count of 0 is
    // accepted and draws nothing.
    if (numX_ < 0 || numY_ < 0 ||
        static_cast<long long>(numX_) * static_cast<long long>(numY_) > kMaxRings) {
        rejectParameters(sequencer, kClassName,
                         "grid " + std::to_string(numX_) + " x " + std::to_string(numY_) +
                             " outside 0 .. " + std::to_string(kMaxRings) + " rings");
    }
    // Index of the grid's middle, which may fall between two rings: 5 columns give 2 and positions
    // -2 to 2, while 4 give 1.5 and positions -1.5 to 1.5.
    gridCentreX_ = static_cast<float>(numX_ - 1) * 0.5f;
    gridCentreY_ = static_cast<float>(numY_ - 1) * 0.5f;
    offsetX_ = parser.readFloat();
    offsetY_ = parser.readFloat();
    spacingX_ = parser.readFloat();
    spacingY_ = parser.readFloat();
    baseRadius_ = parser.readFloat();
    radiusAmplitude_ = parser.readFloat();
    thickness_ = parser.readFloat();
    rotationSpeed_ = parser.readFloat();
}

void RotatedSinusCircles32bpp::run(float t) {
    const float a = rotationSpeed_ * t;
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    for (int j = 0; j < numY_; ++j) {
        for (int i = 0; i < numX_; ++i) {
            const float r =
                radiusAmplitude_ * std::cos(static_cast<float>(i + j) + t) + baseRadius_;
            shape_->setRingSize(r, r + thickness_, 1.0f, 1.0f);
            const float gx = (static_cast<float>(i) - gridCentreX_) * spacingX_;
            const float gy = (static_cast<float>(j) - gridCentreY_) * spacingY_;
            // The offset is added after the rotation, so the grid turns about its own middle,
            // which stays at the offset. After a quarter turn, a ring at (0.2, 0) in the grid is
            // drawn at the offset plus (0, 0.2).
            shape_->setCentre(ca * gx - sa * gy + offsetX_, sa * gx + ca * gy + offsetY_);
            shape_->draw(target_->pixels32());
        }
    }
}

BackSinus32bpp::BackSinus32bpp(TextParser& parser) {
    target_ = readLayer32(parser).value;
    // Separate statements fix the reading order, which would be unspecified if both reads were
    // arguments of the call below.
    const std::uint32_t c1 = readColor(parser)->value;
    const std::uint32_t c2 = readColor(parser)->value;
    state_ = std::make_unique<BandState>(target_->width, target_->height, c1, c2);
}

void BackSinus32bpp::run(float t) {
    // The constructor does not demand pixel memory, so a target without it is skipped here.
    if (target_->pixels == nullptr) {
        return;
    }
    // Has to come before fillRows, which reads the edges it stores.
    state_->computeEdges(t);
    state_->fillRows(target_->pixels32());
}

}  // namespace halvane
