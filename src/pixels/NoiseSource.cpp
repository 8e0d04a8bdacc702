#include "pixels/NoiseSource.h"

#include <cstdint>

namespace halvane {

namespace {

constexpr std::uint32_t kFirstSeed = 3;
std::uint32_t seedCounter = kFirstSeed;

// trunc toward zero, saturating instead of overflowing (NaN gives 0).
std::int32_t truncSaturated(float v) {
    if (!(v > -2147483648.0f)) {
        return v != v ? 0 : INT32_MIN;
    }
    if (v >= 2147483648.0f) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::uint32_t takeNoiseSeed() {
    return seedCounter++;
}

void resetNoiseSeeds() {
    seedCounter = kFirstSeed;
}

std::int32_t NoiseSource::sample(float t) {
    if (lastTime + period > t) {
        return value;
    }
    lastTime = t;
    seed = nextRandom(seed);
    // Unsigned 32-bit product of the truncated amplitude and the 16-bit seed.
    const auto amplitudeBits = static_cast<std::uint32_t>(truncSaturated(amplitude));
    value = static_cast<std::int32_t>((amplitudeBits * seed) >> 16);
    return value;
}

float NoiseSourceFloat::sample(float t) {
    if (lastTime + period > t) {
        return value;
    }
    lastTime = t;
    seed = nextRandom(seed);
    value = static_cast<float>(((seed * 65535u) >> 16) * amplitude * 1.5259021896696422e-05);
    return value;
}

}  // namespace halvane
