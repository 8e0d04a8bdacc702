#pragma once

#include <cstdint>

namespace halvane::avx2 {

// AVX2 versions of the span operations where the wider registers pay;
// callable only when CpuFeatures::avx2 is set. Same results as the scalar
// reference. The blends take a mode already checked to lie in 0-35.
void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count);
void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int validMode);
void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int validMode);
void spanAddSaturate(void* dst, const void* src, int byteCount);
void spanSubSaturate(void* dst, const void* src, int byteCount);
void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map);
void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map);
void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count);
void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count);

}  // namespace halvane::avx2
