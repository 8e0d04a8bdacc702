#pragma once

#include <cstdint>

#include "pixels/Palette.h"

namespace halvane::avx512 {

// AVX-512 versions of the span operations where they pay. Same results as
// the scalar reference.

// Callable when CpuFeatures::avx512 is set.
void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count);
void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map);
void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map);
void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count);
void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count);
// Callable when CpuFeatures::avx512vbmi is set.
void spanExpandPalette(std::uint32_t* dst, const std::uint8_t* src, const Palette& palette,
                       int count);

}  // namespace halvane::avx512
