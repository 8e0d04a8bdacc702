/*
 * Walks down the target in bands of random height and fills some of them with one colour, using
 * noise seeded with the truncated time.
 */
#include "effects2d/noise/NoiseBands.h"

#include <algorithm>

#include "effects2d/noise/FreshNoise.h"

namespace halvane {

void drawBands(Layer32bpp& target, const BandSettings& s, float t) {
    NoiseSourceFloat noise = freshNoise(1.0f, static_cast<std::uint32_t>(Layer::truncateToInt(t)));
    const double spread = static_cast<double>(s.maximumWidth) - s.minimumWidth;
    const int w = target.width, h = target.height;
    int y = 0;
    while (y < h) {
        const float r1 = noise.sample(0.0f);
        // At least one row, so the loop always moves on.
        const int band = std::clamp(Layer::truncateToInt(r1 * spread + s.minimumWidth), 1, h);
        // Sampled for every band, drawn or not, so changing cover alters which bands appear but
        // not where they lie. A higher cover leaves fewer of them.
        const float r2 = noise.sample(0.0f);
        if (r2 > s.cover) {
            target.posX = 0;
            target.posY = y;
            target.fillRect(w, band, s.colour, s.mode);
        }
        y += band;
    }
}

}  // namespace halvane
