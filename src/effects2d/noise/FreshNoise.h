#pragma once

#include <cstdint>

#include "pixels/NoiseSource.h"

namespace halvane {

// A float NoiseSource that draws a new value on every sample at time 0.
inline NoiseSourceFloat freshNoise(float amplitude, std::uint32_t seed) {
    NoiseSourceFloat noise;  // takes (and so advances) the global seed counter
    noise.amplitude = amplitude;
    noise.period = 0.0f;
    noise.lastTime = -1.0f;
    noise.seed = seed;
    return noise;
}

}  // namespace halvane
