/*
 * Shades a height map by using its local slope and the distance to the light as coordinates into a
 * light map. Target and bump must be separate buffers, because neighbours already passed are read
 * again.
 */
#include "effects2d/plasma/BumpLight.h"

#include <cstddef>

namespace halvane {

void bumpLight(std::uint8_t* target, const std::uint8_t* bump, const std::uint8_t* light, int width,
               int height, int lightColumn, int lightRow) {
    for (int y = 1; y < height - 1; ++y) {
        const int vy = y - lightRow + 128;
        const std::size_t rowStart = static_cast<std::size_t>(y) * width;
        for (int x = 1; x < width - 1; ++x) {
            const std::size_t i = rowStart + x;
            // On flat ground right at the light both terms are 128, the middle of the light map.
            const int nx = bump[i - 1] - bump[i + 1] + (x - lightColumn) + 128;
            const int ny = bump[i - width] - bump[i + width] + vy;
            // The unsigned cast turns negative values into huge ones, so one comparison covers
            // both ends.
            target[i] = (static_cast<unsigned>(nx) > 255u || static_cast<unsigned>(ny) > 255u)
                            ? 0
                            : light[nx * 256 + ny];
        }
    }
}

}  // namespace halvane
