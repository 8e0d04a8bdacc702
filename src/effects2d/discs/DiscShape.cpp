/*
 * Turns a centre, radius and blur into runs of a distance-sorted offset table and paints them as a
 * solid core with a fading rim. Sizes become entry counts when they are set; each draw then places
 * the centre and splits its runs into a part written without bounds checks and a part checked
 * pixel by pixel. The skip and safe counts are kept in the object and depend on the centre, so
 * placement must come before painting.
 */
#include "effects2d/discs/DiscShape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "effects2d/discs/DiscFade.h"
#include "effects2d/discs/SpiralOrder.h"

namespace halvane {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.14159265f;
// Bounds the 32-bit address offsets: dy * width reaches at most 128 * 2^20 = 2^27 in magnitude.
constexpr int kMaxSide = 1 << 20;
// Centre pixels are clamped to this range before conversion: anything
// farther than the table reaches (128 pixels) from the layer draws nothing.
constexpr float kFarAway = 4194304.0f;

// trunc(v) clamped to 0 .. limit; negative or NaN gives 0.
int countOf(float v, int limit) {
    if (!(v > 0.0f)) {
        return 0;
    }
    // Tested before the cast, since converting a float beyond int's range is undefined.
    if (v >= static_cast<float>(limit)) {
        return limit;
    }
    return static_cast<int>(v);
}

}  // namespace

DiscShape::DiscShape(int w, int h) : width(w), height(h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        throw error("DiscShape : layer size " + std::to_string(w) + " x " + std::to_string(h) +
                    " out of range");
    }
    offsets_ = SpiralOrder::instance().offsetsFor(w);
}

void DiscShape::setColour(std::uint32_t c) {
    // The solid core stores this value whole, alpha included, while blended pixels end with alpha
    // 0.
    colour = c;
    red = static_cast<float>((c >> 16) & 0xFF);
    green = static_cast<float>((c >> 8) & 0xFF);
    blue = static_cast<float>(c & 0xFF);
}

void DiscShape::setDiscSize(float r, float b) {
    radius = r;
    blur = b;
    // A count of 2 pi r^2 reaches about r * sqrt(2) pixels out: r = 10 gives 628 entries and a
    // disc some 14 pixels in radius.
    const float inner = kTwoPi * r * r;
    innerCount = std::isfinite(r) ? countOf(inner, SpiralOrder::kEntries) : 0;
    const float outer = r + b;
    const float ring = kTwoPi * outer * outer - inner;
    ringCount = (std::isfinite(r) && std::isfinite(b)) ? countOf(ring, kMaxFade) : 0;
    // Keeps innerCount + ringCount within the table that both ranges index.
    ringCount = std::min(ringCount, SpiralOrder::kEntries - innerCount);
    // For r = 10 and b = 2 the ring is 904.78 - 628.32 = 276.46, so 276 weights fall from 1 to
    // about 1/276.
    const float step = ringCount > 0 ? 1.0f / static_cast<float>(ringCount) : 0.0f;
    float acc = 0.0f;
    for (int i = 0; i < ringCount; ++i) {
        fade[i] = 1.0f - acc;
        acc += step;
    }
}

DiscShape::Placement DiscShape::place() {
    const float fx = (centreX + 1.0f) * static_cast<float>(width >> 1);
    const float fy = (centreY + 1.0f) * static_cast<float>(height >> 1);
    if (!std::isfinite(fx) || !std::isfinite(fy)) {
        skipCount = safeCount = SpiralOrder::kEntries;
        return Placement{0, 0, false, false};
    }
    const int cx = static_cast<int>(std::clamp(fx, -kFarAway, kFarAway));
    const int cy = static_cast<int>(std::clamp(fy, -kFarAway, kFarAway));
    const int ox = cx < 0 ? -cx : (cx >= width ? cx - width + 1 : 0);
    const int oy = cy < 0 ? -cy : (cy >= height ? cy - height + 1 : 0);
    // Layer pixels lie at least o away on both axes. With 30 and 40 pixels outside, o = 30 and
    // 2827 entries are skipped; outside on one axis only, o is 0 and nothing is skipped.
    const float o = static_cast<float>(std::min(ox, oy));
    skipCount = countOf(kPi * o * o, SpiralOrder::kEntries);
    if (ox == 0 && oy == 0) {
        const int mx = cx < width / 2 ? cx : width - cx - 1;
        const int my = cy < height / 2 ? cy : height - cy - 1;
        // Distance to the nearest border pixel: width 100 and cx = 90 give mx = 9, and if my is no
        // smaller, trunc(pi * 81) = 254 entries need no check.
        const float m = static_cast<float>(std::min(mx, my));
        safeCount = countOf(kPi * m * m, SpiralOrder::kEntries);
    } else {
        safeCount = skipCount;
    }
    return Placement{cx, cy, true, ox == 0 && oy == 0};
}

void DiscShape::fillRange(std::uint32_t* pixels, const Placement& p, int begin, int end) const {
    const SpiralOrder& order = SpiralOrder::instance();
    const std::uint32_t c = colour;
    // Only a centre inside the layer has entries that need no bounds check.
    const int split = p.inside ? std::clamp(safeCount, begin, std::max(begin, end)) : begin;
    // An empty or reversed range leaves split at begin, so neither loop runs.
    if (begin < split) {
        std::uint32_t* centre = pixels + static_cast<std::ptrdiff_t>(p.cy) * width + p.cx;
        const std::int32_t* off = offsets_;
        for (int k = begin; k < split; ++k) {
            centre[off[k]] = c;
        }
    }
    for (int k = split; k < end; ++k) {
        const int x = p.cx + order.dx[k];
        const int y = p.cy + order.dy[k];
        if (static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(height)) {
            pixels[static_cast<std::ptrdiff_t>(y) * width + x] = c;
        }
    }
}

void DiscShape::blendRange(std::uint32_t* pixels, const Placement& p, int begin, int end,
                           const float* table, int tableBase) const {
    const SpiralOrder& order = SpiralOrder::instance();
    const FadeColour c{red, green, blue};
    // Only a centre inside the layer has entries that need no bounds check.
    const int split = p.inside ? std::clamp(safeCount, begin, std::max(begin, end)) : begin;
    if (begin < split) {
        std::uint32_t* centre = pixels + static_cast<std::ptrdiff_t>(p.cy) * width + p.cx;
        // Subtracting tableBase keeps each entry's own weight when begin lies past the start of
        // the fade.
        fadeAtOffsets(centre, offsets_ + begin, table + (begin - tableBase), split - begin, c);
    }
    if (split < end) {
        fadeAtPoints(PixelView32{pixels, width, height, width}, p.cx, p.cy, order.dx + split,
                     order.dy + split, table + (split - tableBase), end - split, c);
    }
}

void DiscShape::draw(std::uint32_t* pixels) {
    const Placement p = place();
    if (!p.valid || pixels == nullptr) {
        return;
    }
    const int n = innerCount;
    // A skipCount above n makes this range empty; the rim does not use skipCount and leaves
    // outside pixels to the bounds checks.
    fillRange(pixels, p, skipCount, n);
    blendRange(pixels, p, n, n + ringCount, fade, n);
}

}  // namespace halvane
