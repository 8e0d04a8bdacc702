/*
 * Builds the petal map once and, for each frame, turns the time into three start offsets into it.
 * placeWindows has to run before render, which reads the offsets it leaves; the map is not changed
 * after construction.
 */
#include "effects2d/plasma/PlasmaState.h"

#include <algorithm>
#include <cmath>

namespace halvane {

namespace {

constexpr double kPetals = 40.584509359066445;       // 255 / 2 pi in single precision
constexpr double kSmallPetals = 12.175352807719934;  // 0.3 of it

}  // namespace

PlasmaState::PlasmaState(int w, int h, const Palette& p)
    : width(w), height(h), map(new std::uint8_t[static_cast<std::size_t>(4) * w * h]), palette(p) {
    std::uint8_t* out = map.get();
    for (int y = 0; y < 2 * h; ++y) {
        const double dy = y - h;
        for (int x = 0; x < 2 * w; ++x) {
            const double dx = x - w;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double theta = std::atan2(dy, dx);
            // Near the centre the petal terms can outweigh the distance. Going through int makes
            // negative values wrap: -10.4 becomes -10 and is stored as 246.
            const double v =
                d + kPetals * std::cos(18.0 * theta) + kSmallPetals * std::sin(15.0 * theta);
            *out++ = static_cast<std::uint8_t>(static_cast<int>(v) & 0xFF);
        }
    }
}

void PlasmaState::windowAt(int index, float t, int w, int h, int& row, int& column) {
    const float a = 0.1f * t;
    const float h2 = static_cast<float>(h / 2);
    const float w2 = static_cast<float>(w / 2);
    // Pairs of speed and phase, one per window; the differing speeds keep the three windows
    // drifting against each other.
    static constexpr float kRow[3][2] = {{0.8f, 1.1f}, {0.7f, 6.9f}, {1.1f, 1.2f}};
    static constexpr float kColumn[3][2] = {{1.1f, 1.5f}, {0.9f, 4.2f}, {0.9f, 3.1f}};
    // The swing is 90 rows and 120 columns whatever the target's size: a width of 200 gives
    // columns -20 .. 220, which placeWindows then clamps to 0 .. 200.
    const float r = std::cos(kRow[index][0] * a + kRow[index][1]) * 90.0f + h2;
    const float c = std::sin(kColumn[index][0] * a + kColumn[index][1]) * 120.0f + w2;
    // A non-finite time gives the middle of the map.
    row = std::isfinite(r) ? static_cast<int>(std::clamp(r, -1e6f, 1e6f)) : h / 2;
    column = std::isfinite(c) ? static_cast<int>(std::clamp(c, -1e6f, 1e6f)) : w / 2;
}

void PlasmaState::placeWindows(float t) {
    for (int i = 0; i < 3; ++i) {
        int row = 0;
        int column = 0;
        windowAt(i, t, width, height, row, column);
        // Row H is the last usable start: H more rows end at 2H - 1, the map's last.
        row = std::clamp(row, 0, height);
        column = std::clamp(column, 0, width);
        offsets[i] = row * 2 * width + column;
    }
}

// The one place that picks the variant: SSE2, the x86-64 baseline.
void PlasmaState::render(std::uint32_t* target) const {
    sse2::renderPlasma(*this, target);
}

}  // namespace halvane
