/*
 * Smears an image towards a centre in place, using two tables of pixel offsets and one table of
 * channel differences, so the inner loop needs no multiplication or division. The offset tables
 * are indexed by distance from the centre, which lets the centre move without rebuilding them. The
 * blend table is independent of both, and blur only reads the state.
 */
#include "effects2d/filters/RadialBlur.h"

#include <algorithm>
#include <cmath>

namespace halvane {

namespace {

// One quadrant: rows y0, y0 + dy, ... up to (not including) y1, columns
// likewise; each channel moves toward the pixel looked at by the blend table.
void blurQuadrant(std::uint32_t* pixels, const RadialBlurState& s, int y0, int y1, int dy, int x0,
                  int x1, int dx) {
    const std::int32_t* blend = s.blend;
    for (int y = y0; y != y1; y += dy) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * s.width;
        const std::int32_t rowStep = s.stepY[y - s.centreY];
        // Shifted so that it can be indexed by x directly: stepX[x] here is s.stepX[x - centreX].
        const std::int32_t* stepX = s.stepX - s.centreX;
        for (int x = x0; x != x1; x += dx) {
            const std::uint32_t p = row[x];
            // rowStep is already a multiple of the width, so both steps add up to one offset. With
            // divisor 24, a pixel 60 columns right of the centre looks 2 columns to the left.
            const std::uint32_t q = row[x + stepX[x] + rowStep];
            const int pb = p & 0xFF, pg = (p >> 8) & 0xFF, pr = (p >> 16) & 0xFF;
            const int qb = q & 0xFF, qg = (q >> 8) & 0xFF, qr = (q >> 16) & 0xFF;
            // A blend entry lies between 0 and its difference, so the sum stays between the two
            // channel values and cannot spill into the next channel. The top byte becomes 0.
            row[x] = static_cast<std::uint32_t>(pb + blend[qb - pb]) |
                     static_cast<std::uint32_t>(pg + blend[qg - pg]) << 8 |
                     static_cast<std::uint32_t>(pr + blend[qr - pr]) << 16;
        }
    }
}

}  // namespace

RadialBlurState::RadialBlurState(int w, int h)
    : width(w),
      height(h),
      centreX(w >> 1),
      centreY(h >> 1),
      stepStorage(
          new std::int32_t[static_cast<std::size_t>(2) * w + static_cast<std::size_t>(2) * h]),
      blendStorage(new std::int32_t[512]()) {
    // The pointers sit in the middle of their storage to allow negative indices: 2 * w entries for
    // stepX, then 2 * h for stepY.
    stepX = stepStorage.get() + w;
    stepY = stepStorage.get() + 2 * w + h;
    blend = blendStorage.get() + 256;
    setSteps(24.0f);
    setBlend(0.95f);
}

void RadialBlurState::setCentre(int x, int y) {
    centreX = std::clamp(x, 0, width - 1);
    centreY = std::clamp(y, 0, height - 1);
}

void RadialBlurState::setBlend(float s) {
    if (!(s >= 0.0f)) {
        s = 0.0f;  // below 0 or NaN
    }
    s = std::min(s, 1.0f);
    for (int d = -255; d <= 255; ++d) {
        // Truncation makes the move slightly short: 0.95f lies just below 0.95, so a difference of
        // 100 gives 94.
        blend[d] = static_cast<std::int32_t>(static_cast<double>(s) * d);
    }
}

void RadialBlurState::setSteps(float m) {
    if (!(m >= 1.0f)) {
        m = 1.0f;
    }
    const float r = -1.0f / m;
    for (int k = -width; k < width; ++k) {
        stepX[k] = static_cast<std::int32_t>(static_cast<double>(k) * r);
    }
    for (int k = -height; k < height; ++k) {
        stepY[k] = static_cast<std::int32_t>(static_cast<double>(k) * r) * width;
    }
}

void RadialBlurState::blur(std::uint32_t* pixels) const {
    // The centre row and column belong to the lower and right quadrants, so no pixel is blended
    // twice. With centreX 0 the left quadrants start at their end value and do nothing.
    blurQuadrant(pixels, *this, centreY - 1, -1, -1, centreX - 1, -1, -1);
    blurQuadrant(pixels, *this, centreY - 1, -1, -1, centreX, width, 1);
    blurQuadrant(pixels, *this, centreY, height, 1, centreX - 1, -1, -1);
    blurQuadrant(pixels, *this, centreY, height, 1, centreX, width, 1);
}

}  // namespace halvane
