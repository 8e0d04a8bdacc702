#pragma once

#include <cstdint>
#include <vector>

#include "effects2d/warpers/GridWarper.h"

namespace halvane {

// The node generators of the grid effects.

// Rotozoom: the texture turns by `angle` about the node nearest to
// (centreX, centreY); zoom is in 1/256 texel per 8 pixels (2048: one texel
// per pixel). The light is not used.
class RotozoomGrid : public GridWarper {
public:
    RotozoomGrid(int width, int height) : GridWarper(width, height) {}
    void fillGrid(float t) override;

    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    float angle = 0.0f;
    float zoom = 256.0f;
};

// A rotating, breathing plane plus sine waves in node units, with a light.
class WaveGrid : public GridWarper {
public:
    WaveGrid(int width, int height);
    void fillGrid(float t) override;

    std::int32_t centreNodeX;
    std::int32_t centreNodeY;

private:
    // Per-frame sines of the terms that depend on one column, one row, their
    // sum or their difference only (built once per frame, allocated once).
    std::vector<float> columnTerms_, rowTerms_, sumTerms_, differenceTerms_;
};

// A textured plane turning about two axes, seen in perspective, with a sine
// ripple on its depth; nearer parts are brighter.
class PlaneGrid : public GridWarper {
public:
    PlaneGrid(int width, int height);
    void fillGrid(float t) override;

    float a1 = 0.0f;
    float a2 = 0.0f;

private:
    std::vector<float> columnRipple_, rowRipple_;
};

// Swirling coordinates around two wandering centres, with a light.
class SwirlGrid : public GridWarper {
public:
    SwirlGrid(int width, int height);
    void fillGrid(float t) override;

private:
    std::vector<float> columnTerms_, rowTerms_, sumTerms_, differenceTerms_;
};

// float to 16.16 fixed point: trunc(x * 65536) wrapped to 32 bits (only the
// low bits of the integer part are used); NaN and huge values give 0.
std::int32_t toFixed16(double x);

}  // namespace halvane
