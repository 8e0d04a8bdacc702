#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane {

// Sample kernels on interleaved 16-bit audio. The *Scalar versions are the
// reference; the plain names pick the SSE2 version where it is built.

// Gain for a module volume 0..255 in Q15 (255 maps to 32768, unity).
int volumeToGainQ15(int volume);

// samples[i] = (samples[i] * gainQ15) >> 15 (arithmetic shift), gain 0..32768.
void applyGain(std::int16_t* samples, std::size_t count, int gainQ15);
void applyGainScalar(std::int16_t* samples, std::size_t count, int gainQ15);

// dst[i] = saturate16(dst[i] + src[i]).
void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count);
void mixSaturateScalar(std::int16_t* dst, const std::int16_t* src, std::size_t count);

namespace sse2 {
void applyGain(std::int16_t* samples, std::size_t count, int gainQ15);
void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count);
}  // namespace sse2

}  // namespace halvane
