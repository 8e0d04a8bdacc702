#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane::sse2 {

// SSE2 versions of the sample kernels (x86-64 baseline), bit-exact with the
// scalar reference of SampleOpsScalar.h.
void applyGain(std::int16_t* samples, std::size_t count, int gainQ15);
void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count);
std::uint64_t resampleLinear(const std::int16_t* src, std::int16_t* dst, int frameCount,
                             std::uint64_t position, std::uint64_t step);
void floatToInt16(const float* src, std::int16_t* dst, std::size_t count);

}  // namespace halvane::sse2
