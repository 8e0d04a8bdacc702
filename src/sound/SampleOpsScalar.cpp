/*
 * Defines the exact arithmetic of the kernels, and also finishes the samples left over by the SSE2
 * loops, so a change here must be matched there.
 */
#include "sound/SampleOpsScalar.h"

#include <algorithm>
#include <cmath>

namespace halvane::scalar {

void applyGain(std::int16_t* samples, std::size_t count, int gainQ15) {
    for (std::size_t i = 0; i < count; ++i) {
        // The shift rounds down, not towards zero: at gain 16384, 1 becomes 0 but -1 stays -1.
        samples[i] = static_cast<std::int16_t>((samples[i] * gainQ15) >> 15);
    }
}

void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        dst[i] = static_cast<std::int16_t>(std::clamp(dst[i] + src[i], -32768, 32767));
    }
}

std::uint64_t resampleLinear(const std::int16_t* src, std::int16_t* dst, int frameCount,
                             std::uint64_t position, std::uint64_t step) {
    for (int k = 0; k < frameCount; ++k) {
        const std::size_t i = static_cast<std::size_t>(position >> 32) * 2;
        const int f = static_cast<int>((position >> 18) & 0x3fff);
        // At position 1.5, i is 2 and f is 8192, so left samples 100 and 200 give 150. Frame i + 1
        // is read even when f is 0.
        dst[2 * k] = static_cast<std::int16_t>((src[i] * (16384 - f) + src[i + 2] * f) >> 14);
        dst[2 * k + 1] =
            static_cast<std::int16_t>((src[i + 1] * (16384 - f) + src[i + 3] * f) >> 14);
        position += step;
    }
    return position;
}

void floatToInt16(const float* src, std::int16_t* dst, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        float v = src[i] * 32767.0f;
        v = v < 32767.0f ? v : 32767.0f;  // the order of the SSE2 min/max: NaN -> 32767
        v = v > -32768.0f ? v : -32768.0f;
        // Uses the current rounding mode, to nearest even by default: 0.5 gives 16383.5, stored as
        // 16384.
        dst[i] = static_cast<std::int16_t>(std::lrintf(v));
    }
}

}  // namespace halvane::scalar
