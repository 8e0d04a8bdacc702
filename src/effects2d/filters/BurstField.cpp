/*
 * Scatters the pixels of a source view over a target along random offsets drawn once in the
 * constructor. The draw walks source pixels and offsets side by side and plots each non-zero pixel
 * at its centred place plus its scaled offset. The source view must be set before drawing.
 */
#include "effects2d/filters/BurstField.h"

#include <cmath>

#include "pixels/Layer.h"
#include "pixels/NoiseSource.h"

namespace halvane {

namespace {

constexpr double kInverse16 = 1.0 / 65535.0;

// trunc toward zero, saturating; NaN gives 0.
inline std::int32_t truncate(double v) {
    return Layer::truncateToInt(v);
}

}  // namespace

BurstField::BurstField(int tw, int th)
    : directions(new float[static_cast<std::size_t>(2) * tw * th]),
      targetWidth(tw),
      targetHeight(th) {
    const std::size_t count = static_cast<std::size_t>(tw) * th;
    for (std::size_t i = 0; i < count; ++i) {
        // The angle is drawn before the length; swapping the two changes the directions. It is cut
        // to whole radians, so a draw of 32768 gives 3.
        seed = nextRandom(seed);
        const int angle = static_cast<int>(seed * kInverse16 * 6.28000020980835);
        seed = nextRandom(seed);
        const double radius = std::trunc(seed * kInverse16 * 24.0) + 8.0;
        directions[2 * i] =
            static_cast<float>(std::trunc(std::cos(static_cast<double>(angle)) * radius));
        directions[2 * i + 1] =
            static_cast<float>(std::trunc(std::sin(static_cast<double>(angle)) * radius));
    }
}

void BurstField::draw(std::uint32_t* target, float intensity) const {
    // An intensity of 1 or more leaves pixels at their own place; 0 moves them the full distance.
    const float f = intensity <= 1.0f ? 1.0f - intensity : 0.0f;
    const int ox =
        truncate((placementX + 1.0f) * static_cast<float>(targetWidth >> 1)) - (source.width >> 1);
    const int oy = truncate((placementY + 1.0f) * static_cast<float>(targetHeight >> 1)) -
                   (source.height >> 1);
    const float* d = directions.get();
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* row = source.row(y);
        const float fy = static_cast<float>(y + oy);
        // The offset pointer advances for skipped pixels too, so each source pixel keeps its own
        // direction.
        for (int x = 0; x < source.width; ++x, d += 2) {
            const std::uint32_t p = row[x];
            if (p == 0) {
                continue;
            }
            const int tx = truncate(static_cast<float>(x + ox) + f * d[0]);
            const int ty = truncate(fy + f * d[1]);
            // A negative coordinate becomes huge as unsigned, so one comparison tests both ends.
            if (static_cast<unsigned>(tx) < static_cast<unsigned>(targetWidth) &&
                static_cast<unsigned>(ty) < static_cast<unsigned>(targetHeight)) {
                target[static_cast<std::ptrdiff_t>(ty) * targetWidth + tx] = p;
            }
        }
    }
}

}  // namespace halvane
