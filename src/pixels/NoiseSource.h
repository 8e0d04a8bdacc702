#pragma once

#include <cstdint>

namespace halvane {

// The 16-bit generator shared by the noise users: s * 997 mod 65536.
constexpr std::uint32_t nextRandom(std::uint32_t seed) {
    return (seed * 997u) & 0xFFFFu;
}

// Seeds of every NoiseSource come from one program-wide counter: 3, 4, 5, ...
// in creation order.
std::uint32_t takeNoiseSeed();
// Puts the counter back to 3 (for tests).
void resetNoiseSeeds();

// A random value held for `period` seconds, resampled on the first call at or
// after lastTime + period. Integer variant: value in [0, trunc(amplitude)).
struct NoiseSource {
    NoiseSource() : seed(takeNoiseSeed()) {}

    std::int32_t sample(float t);

    std::int32_t value = 0;
    float amplitude = 1.0f;
    float period = 0.2f;
    float lastTime = -1.0f;
    std::uint32_t seed;
};

// Float variant: value in [0, amplitude).
struct NoiseSourceFloat {
    NoiseSourceFloat() : seed(takeNoiseSeed()) {}

    float sample(float t);

    float value = 0.0f;
    float amplitude = 1.0f;
    float period = 0.2f;
    float lastTime = -1.0f;
    std::uint32_t seed;
};

}  // namespace halvane
