#include "effects2d/discs/DiscComponents.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "effects2d/EffectCheck.h"
#include "io/TextParser.h"
#include "pixels/Color.h"
#include "pixels/SpanOps.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// The target, checked to have pixels for the shape.
Layer32bpp* shapeTarget(TextParser& parser, const char* className) {
    Layer32bpp* target = aquireLayer32bpp(parser);
    requireLayerSize(className, "target32bpp", *target, 1, 1);
    return target;
}

template <typename Shape>
std::unique_ptr<Shape> shapeFor(const Layer32bpp& target, std::uint32_t colour) {
    auto shape = std::make_unique<Shape>(target.width, target.height);
    shape->setColour(colour);
    return shape;
}

}  // namespace

ShapeDisc32bpp::ShapeDisc32bpp(TextParser& parser) {
    target = shapeTarget(parser, kClassName);
    shape = shapeFor<DiscShape>(*target, aquireColor(parser)->value);
    position = aquireKeytrackVector2(parser);
    radius = aquireKeytrackFloat(parser);
    blur = aquireKeytrackFloat(parser);
}

void ShapeDisc32bpp::run(float t) {
    shape->setDiscSize(radius->evaluate(t), blur->evaluate(t));
    const TrackVector2 p = position->evaluate(t);
    shape->setCentre(p.x, p.y);
    shape->draw(target->pixels32());
}

ShapeCorona32bpp::ShapeCorona32bpp(TextParser& parser) {
    target = shapeTarget(parser, kClassName);
    shape = shapeFor<RingShape>(*target, aquireColor(parser)->value);
    position = aquireKeytrackVector2(parser);
    radius = aquireKeytrackFloat(parser);
    thickness = aquireKeytrackFloat(parser);
    blur = aquireKeytrackFloat(parser);
}

void ShapeCorona32bpp::run(float t) {
    const float r = radius->evaluate(t);
    const float w = thickness->evaluate(t);
    const float b = blur->evaluate(t);
    shape->setRingSize(r, r + w, b, b);
    const TrackVector2 p = position->evaluate(t);
    shape->setCentre(p.x, p.y);
    shape->draw(target->pixels32());
}

BigDiscs32bpp::BigDiscs32bpp(TextParser& parser) {
    target = shapeTarget(parser, kClassName);
    background = aquireColor(parser)->value;
    shape = shapeFor<DiscShape>(*target, aquireColor(parser)->value);
    count = parser.readInt();
    if (count > kMaxDiscs) {
        failEffect(kClassName,
                   "numDisques " + std::to_string(count) + " above " + std::to_string(kMaxDiscs));
    }
}

void BigDiscs32bpp::run(float t) {
    spanFillDword(target->pixels32(), background, target->pixelCount());
    for (int i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        shape->setDiscSize(10.0f * std::cos(fi + t) + 20.0f, 2.0f * std::cos(0.2f * t + fi) + 4.0f);
        shape->setCentre(0.9f * std::cos(0.6f * t + fi),
                         0.9f * std::cos(std::sin(0.4f * t + fi) + 0.5f * t + fi));
        shape->draw(target->pixels32());
    }
}

SinusCircles32bpp::SinusCircles32bpp(TextParser& parser) {
    target = shapeTarget(parser, kClassName);
    shape = shapeFor<RingShape>(*target, aquireColor(parser)->value);
}

void SinusCircles32bpp::run(float t) {
    for (int y = 36; y <= target->height - 36; y += 32) {
        for (int x = 32; x <= target->width - 32; x += 32) {
            const float r = 2.0f * std::cos(static_cast<float>(x + y) + t) + 4.0f;
            shape->setRingSize(r, r + 3.0f, 1.0f, 1.0f);
            shape->setCentre(target->toUnitX(x), target->toUnitY(y));
            shape->draw(target->pixels32());
        }
    }
}

RotatedSinusCircles32bpp::RotatedSinusCircles32bpp(TextParser& parser) {
    target = shapeTarget(parser, kClassName);
    shape = shapeFor<RingShape>(*target, aquireColor(parser)->value);
    numX = parser.readInt();
    numY = parser.readInt();
    if (numX < 0 || numY < 0 ||
        static_cast<long long>(numX) * static_cast<long long>(numY) > kMaxRings) {
        failEffect(kClassName, "grid " + std::to_string(numX) + " x " + std::to_string(numY) +
                                   " outside 0 .. " + std::to_string(kMaxRings) + " rings");
    }
    gridCentreX = static_cast<float>(numX - 1) * 0.5f;
    gridCentreY = static_cast<float>(numY - 1) * 0.5f;
    offsetX = parser.readFloat();
    offsetY = parser.readFloat();
    spacingX = parser.readFloat();
    spacingY = parser.readFloat();
    baseRadius = parser.readFloat();
    radiusAmplitude = parser.readFloat();
    thickness = parser.readFloat();
    rotationSpeed = parser.readFloat();
}

void RotatedSinusCircles32bpp::run(float t) {
    const float a = rotationSpeed * t;
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    for (int j = 0; j < numY; ++j) {
        for (int i = 0; i < numX; ++i) {
            const float r = radiusAmplitude * std::cos(static_cast<float>(i + j) + t) + baseRadius;
            shape->setRingSize(r, r + thickness, 1.0f, 1.0f);
            const float gx = (static_cast<float>(i) - gridCentreX) * spacingX;
            const float gy = (static_cast<float>(j) - gridCentreY) * spacingY;
            shape->setCentre(ca * gx - sa * gy + offsetX, sa * gx + ca * gy + offsetY);
            shape->draw(target->pixels32());
        }
    }
}

BandState::BandState(int w, int h, std::uint32_t c1, std::uint32_t c2)
    : width(w),
      height(h),
      colour1(c1),
      colour2(c2),
      colour1Again(c1),
      left(static_cast<std::size_t>(h)),
      right(static_cast<std::size_t>(h)) {}

void BandState::computeEdges(float t) {
    const float m = std::clamp((std::sin(t) + 1.0f) * 0.5f, 0.0f, 1.0f);
    for (int y = 0; y < height; ++y) {
        const float fy = static_cast<float>(y);
        const float a = std::cos(fy * freqA + t) * ampA;
        const float b = std::sin(fy * freqB + 0.8f * t) * ampB;
        left[static_cast<std::size_t>(y)] = a * m + (1.0f - m) * b + offsetA;
        right[static_cast<std::size_t>(y)] = b * m + (1.0f - m) * a + offsetB;
    }
}

void BandState::fillRows(std::uint32_t* pixels) const {
    const float w = static_cast<float>(width);
    // trunc(width * edge), kept within the row (a NaN edge gives column 0).
    auto column = [&](float edge) {
        const float v = w * edge;
        if (!(v > 0.0f)) {
            return 0;
        }
        return v >= w ? width : static_cast<int>(v);
    };
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        const int x1 = column(left[static_cast<std::size_t>(y)]);
        const int x2 = column(right[static_cast<std::size_t>(y)]);
        spanFillDword(row, colour1, x1);
        if (x2 > x1) {
            spanFillDword(row + x1, colour2, x2 - x1);
        }
        spanFillDword(row + x2, colour1Again, width - x2);
    }
}

BackSinus32bpp::BackSinus32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    const std::uint32_t c1 = aquireColor(parser)->value;
    const std::uint32_t c2 = aquireColor(parser)->value;
    state = std::make_unique<BandState>(target->width, target->height, c1, c2);
}

void BackSinus32bpp::run(float t) {
    if (target->pixels == nullptr) {
        return;
    }
    state->computeEdges(t);
    state->fillRows(target->pixels32());
}

}  // namespace halvane
