#pragma once

namespace halvane {

// A smooth wobble: amplitude * sin(cos(frequency * t) + t), t in seconds,
// angles in radians. The result stays within +-amplitude.
struct Oscillator {
    float sample(float t) const;

    float amplitude = 1.0f;
    float frequency = 0.1f;
};

}  // namespace halvane
