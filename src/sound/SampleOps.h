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

// Linear interpolation of interleaved stereo frames: output frame k lies at
// source position p = position + k * step (32.32 fixed point); with i = p >> 32
// and the 14-bit fraction f = (p >> 18) & 0x3fff, each channel is
// (src[i] * (16384 - f) + src[i + 1] * f) >> 14. The caller guarantees that
// frame i + 1 exists for every output. Returns the position after the last.
std::uint64_t resampleLinear(const std::int16_t* src, std::int16_t* dst, int frameCount,
                             std::uint64_t position, std::uint64_t step);
std::uint64_t resampleLinearScalar(const std::int16_t* src, std::int16_t* dst, int frameCount,
                                   std::uint64_t position, std::uint64_t step);

// Float samples (full scale +-1.0) to 16 bits: v = f * 32767, clamped to
// [-32768, 32767] (NaN gives 32767), rounded to nearest even.
void floatToInt16(const float* src, std::int16_t* dst, std::size_t count);
void floatToInt16Scalar(const float* src, std::int16_t* dst, std::size_t count);

namespace sse2 {
void floatToInt16(const float* src, std::int16_t* dst, std::size_t count);
void applyGain(std::int16_t* samples, std::size_t count, int gainQ15);
void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count);
std::uint64_t resampleLinear(const std::int16_t* src, std::int16_t* dst, int frameCount,
                             std::uint64_t position, std::uint64_t step);
}  // namespace sse2

}  // namespace halvane
