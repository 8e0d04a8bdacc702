/*
 * Paints a ring as runs of the distance-sorted table: an inner rim that fades in, a solid band and
 * an outer rim that fades out. Setting the size computes counts and weights; drawing refreshes the
 * placement and hands the runs to the inherited fill and blend routines. Entries before the inner
 * rim stay untouched, which leaves the hole.
 */
#include "effects2d/discs/RingShape.h"

#include <algorithm>
#include <cmath>

#include "effects2d/discs/SpiralOrder.h"

namespace halvane {

namespace {

constexpr float kTwoPi = 6.2831855f;

int countOf(float v, int limit) {
    if (!(v > 0.0f)) {
        return 0;
    }
    if (v >= static_cast<float>(limit)) {
        return limit;
    }
    return static_cast<int>(v);
}

}  // namespace

void RingShape::setRingSize(float innerR, float outerR, float innerB, float outerB) {
    const bool sane = std::isfinite(innerR) && std::isfinite(outerR) && std::isfinite(innerB) &&
                      std::isfinite(outerB);
    radius = outerR;
    blur = outerB;
    innerRadius = innerR;
    innerBlur = innerB;
    if (!sane) {
        // Zero counts make the ranges in draw empty, so a non-finite size paints nothing.
        innerCount = ringCount = innerCountRing = innerFadeCount = 0;
        return;
    }
    const float outerArea = kTwoPi * outerR * outerR;
    innerCount = countOf(outerArea, SpiralOrder::kEntries);
    const float outerEdge = outerR + outerB;
    ringCount = countOf(kTwoPi * outerEdge * outerEdge - static_cast<float>(innerCount), kMaxFade);
    ringCount = std::min(ringCount, SpiralOrder::kEntries - innerCount);
    const float rs = 1.0f / static_cast<float>(ringCount > 0 ? ringCount : 1);
    float acc = 0.0f;
    for (int i = 0; i < ringCount; ++i) {
        fade[i] = 1.0f - acc;
        acc += rs;
    }

    const float innerArea = kTwoPi * innerR * innerR;
    innerCountRing = countOf(innerArea, SpiralOrder::kEntries);
    const float hole = innerR - innerB;
    // innerR = 5 and innerB = 1 give 157.08 - 100.53 = 56.55, so the last 56 of the 157 inner
    // entries fade.
    innerFadeCount = countOf(innerArea - kTwoPi * hole * hole, kMaxFade);
    // Keeps fadeStart in draw from going below zero.
    innerFadeCount = std::min(innerFadeCount, innerCountRing);
    const float is = 1.0f / static_cast<float>(innerFadeCount > 0 ? innerFadeCount : 1);
    acc = 0.0f;
    for (int i = 0; i < innerFadeCount; ++i) {
        innerFade[i] = acc;
        acc += is;
    }
}

void RingShape::draw(std::uint32_t* pixels) {
    const Placement p = place();
    if (!p.valid || pixels == nullptr) {
        return;
    }
    const int a = innerCountRing;
    const int fadeStart = a - innerFadeCount;
    const int b = innerCount;
    // The table base stays fadeStart even when skipCount raises the first entry, so skipping does
    // not shift the weights.
    blendRange(pixels, p, std::max(skipCount, fadeStart), a, innerFade, fadeStart);
    // An inner count at or above the outer one leaves no solid band.
    fillRange(pixels, p, a, b);
    blendRange(pixels, p, b, b + ringCount, fade, b);
}

}  // namespace halvane
