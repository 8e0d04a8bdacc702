#pragma once

#include <cstdint>

namespace halvane {

// 4096 random pixel offsets (dy * width + dx) applied cyclically: each target
// pixel i takes the source pixel i + offset, wrapped into the layer.
struct NoiseTable {
    static constexpr int kEntries = 4096;

    // Refilled once with minimum radius 0.5 and spread 1.5.
    NoiseTable(int width, int height);

    // Per entry: a whole-radian angle and a radius a .. a + b from two steps
    // of nextRandom. Entries are kept reduced into 0 .. W * H - 1, so an
    // offset below the first pixel wraps to the end of the layer.
    void refill(float minimum, float spread);
    // target and source are W x H.
    void remap(std::uint32_t* target, const std::uint32_t* source) const;

    std::int32_t width;
    std::int32_t height;
    std::int32_t offsets[kEntries] = {};
    std::int32_t start = 0;
    std::uint32_t seed = 1;
};

}  // namespace halvane
