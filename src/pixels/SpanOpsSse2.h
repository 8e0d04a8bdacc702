#pragma once

#include <cstdint>

#include "pixels/Palette.h"

namespace halvane::sse2 {

// SSE2 versions of the span operations (x86-64 baseline), bit-exact with the
// scalar reference of SpanOpsScalar.h; also the remainders of the wider
// variants.
void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int mode);
void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int mode);
void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map);
void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map);
void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count);
void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count);
void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count);
void spanCopyBytes(void* dst, const void* src, int byteCount);
void spanAddSaturate(void* dst, const void* src, int byteCount);
void spanSubSaturate(void* dst, const void* src, int byteCount);
void spanExpandPalette(std::uint32_t* dst, const std::uint8_t* src, const Palette& palette,
                       int count);

}  // namespace halvane::sse2
