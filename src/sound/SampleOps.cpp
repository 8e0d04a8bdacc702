/*
 * Converts volumes to fixed-point gains and forwards the sample kernels to their SSE2 versions,
 * giving callers one entry point.
 */
#include "sound/SampleOps.h"

#include <algorithm>

#include "sound/SampleOpsSse2.h"

namespace halvane {

int volumeToGainQ15(int volume) {
    volume = std::clamp(volume, 0, 255);
    // Adding 127 rounds to nearest: volume 1 gives 32895 / 255 = 129, where plain division would
    // give 128.
    return (volume * 32768 + 127) / 255;
}

// SSE2 is the x86-64 baseline: the vector kernels need no processor check.
void applyGain(std::int16_t* samples, std::size_t count, int gainQ15) {
    sse2::applyGain(samples, count, gainQ15);
}

void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count) {
    sse2::mixSaturate(dst, src, count);
}

std::uint64_t resampleLinear(const std::int16_t* src, std::int16_t* dst, int frameCount,
                             std::uint64_t position, std::uint64_t step) {
    return sse2::resampleLinear(src, dst, frameCount, position, step);
}

void floatToInt16(const float* src, std::int16_t* dst, std::size_t count) {
    sse2::floatToInt16(src, dst, count);
}

}  // namespace halvane
