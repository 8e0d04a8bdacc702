#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane {

// Sample kernels on interleaved 16-bit audio. Each call runs the widest
// variant built for the processor (the SSE2 baseline); all give the results
// of the plain reference in SampleOpsScalar.h.

// Gain for a module volume 0..255 in Q15 (255 maps to 32768, unity).
int volumeToGainQ15(int volume);

// samples[i] = (samples[i] * gainQ15) >> 15 (arithmetic shift), gain 0..32768.
void applyGain(std::int16_t* samples, std::size_t count, int gainQ15);

// dst[i] = saturate16(dst[i] + src[i]).
void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count);

// Linear interpolation of interleaved stereo frames: output frame k lies at
// source position p = position + k * step (32.32 fixed point); with i = p >> 32
// and the 14-bit fraction f = (p >> 18) & 0x3fff, each channel is
// (src[i] * (16384 - f) + src[i + 1] * f) >> 14. The caller guarantees that
// frame i + 1 exists for every output. Returns the position after the last.
std::uint64_t resampleLinear(const std::int16_t* src, std::int16_t* dst, int frameCount,
                             std::uint64_t position, std::uint64_t step);

// Float samples (full scale +-1.0) to 16 bits: v = f * 32767, clamped to
// [-32768, 32767] (NaN gives 32767), rounded to nearest even.
void floatToInt16(const float* src, std::int16_t* dst, std::size_t count);

}  // namespace halvane
