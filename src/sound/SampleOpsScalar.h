#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane::scalar {

// Plain one-sample-at-a-time reference of the sample kernels of SampleOps.h,
// with the same contracts. The vector versions must match these bit for bit.
void applyGain(std::int16_t* samples, std::size_t count, int gainQ15);
void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count);
std::uint64_t resampleLinear(const std::int16_t* src, std::int16_t* dst, int frameCount,
                             std::uint64_t position, std::uint64_t step);
void floatToInt16(const float* src, std::int16_t* dst, std::size_t count);

}  // namespace halvane::scalar
