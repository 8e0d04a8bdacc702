/*
 * Draws the flower by table lookups: the constructor stores a radius and an angle for each point
 * of a map twice as wide and high as the target, and render sends them through the two tables to a
 * texel and then a palette colour. Before a frame, placeWindow moves the part of the map that is
 * read and buildTables reshapes the angles; the map itself stays as built.
 */
#include "effects2d/plasma/FlowerState.h"

#include <algorithm>
#include <cmath>

namespace halvane {

namespace {

constexpr double kStepsPerRadian = 40.74366543152521;  // 128 / pi

}  // namespace

FlowerState::FlowerState(int w, int h, float depth)
    : map(new std::uint32_t[static_cast<std::size_t>(4) * w * h]),
      mapWidth(2 * w),
      mapHeight(2 * h),
      width(w),
      height(h),
      windowColumn(w >> 1),
      windowRow(h >> 1) {
    const double f = std::isfinite(depth) ? depth : 0.0;
    std::uint32_t* out = map.get();
    for (int y = 0; y < mapHeight; ++y) {
        const double dy = y - h;
        for (int x = 0; x < mapWidth; ++x) {
            const double dx = x - w;
            // atan2 gives -pi .. pi, so a runs from -128 to 128 and the mask below wraps it: a
            // quarter turn backwards, -64, is stored as 192.
            const int a = static_cast<int>(std::atan2(dy, dx) * kStepsPerRadian);
            const double r = std::sqrt(dx * dx + dy * dy) * f;
            // The bounds are tested before the cast, so a huge depth gives 255 and a negative one
            // 0 without an out-of-range conversion.
            const int radius = r >= 255.0 ? 255 : (r > 0.0 ? static_cast<int>(r) : 0);
            *out++ = static_cast<std::uint32_t>(radius * 256 + (a & 0xFF));
        }
    }
    for (int k = 0; k < 256; ++k) {
        radiusTable[k] = k;
        angleTable[k] = 64;
    }
}

float FlowerState::mixAt(float t) {
    return (std::sin(t + std::sin(0.5f * t)) + 1.0f) * 0.5f;
}

void FlowerState::buildTables(float m) {
    // Double precision: at k = 5 the regular term is 95.99999..., which a
    // float sine would round up to 96.
    const double mix = std::isfinite(m) ? std::clamp(static_cast<double>(m), 0.0, 1.0) : 0.5;
    for (int k = 0; k < 256; ++k) {
        const double dk = k;
        const double wobble = 32.0 * std::sin(0.2 * dk + 0.1 * std::sin(0.1 * dk)) + 64.0;
        const double regular = 32.0 * std::sin(0.31416 * dk) + 64.0;
        // Both waves swing by 32 around 64, so any mix of them stays well inside a 256-byte
        // texture row.
        angleTable[k] = static_cast<int>(wobble * (1.0 - mix) + regular * mix);
        radiusTable[k] = k;
    }
}

void FlowerState::placeWindow(float px, float py, const Layer& target) {
    const float u = std::isfinite(px) ? std::clamp(px, -1.0f, 1.0f) : 0.0f;
    const float v = std::isfinite(py) ? std::clamp(py, -1.0f, 1.0f) : 0.0f;
    // A start of at most width leaves width more columns before the map row of 2W ends.
    windowColumn = std::clamp(target.toPixelX(u), 0, width);
    windowRow = std::clamp(target.toPixelY(v), 0, height);
}

void FlowerState::render(std::uint32_t* target, const std::uint8_t* texture,
                         const Palette& palette) const {
    const std::int32_t* A = radiusTable;
    const std::int32_t* B = angleTable;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* e =
            map.get() + static_cast<std::size_t>(windowRow + y) * mapWidth + windowColumn;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = e[x];
            const std::uint8_t texel = texture[A[(v >> 8) & 0xFF] * 256 + B[v & 0xFF]];
            *target++ = palette.entries[texel];
        }
    }
}

}  // namespace halvane
