#pragma once

#include "pixels/AntialiasedLine.h"
#include "pixels/Layer32bpp.h"

namespace halvane {

// Antialiased outlines of ellipses, drawn with the line of AntialiasedLine.h
// and clipped to the layer.

// Dashes drawn at most per frame, whatever the tracks say.
inline constexpr int kMaxDashes = 65536;

// A closed polygon of `segments` antialiased edges approximating the ellipse
// of radii (radiusX, radiusY) about (centreX, centreY), in pixels.
void drawCircleOutline(Layer32bpp& layer, AntialiasedLine& line, int segments, float centreX,
                       float centreY, float radiusX, float radiusY);
// Dashes of angle `dashAngle` separated by `gapAngle`, from startAngle round
// one turn (at most kMaxDashes); each dash is one chord. Non-positive periods
// draw nothing.
void drawDashedOutline(Layer32bpp& layer, AntialiasedLine& line, float startAngle, float dashAngle,
                       float gapAngle, float centreX, float centreY, float radiusX, float radiusY);

}  // namespace halvane
