#pragma once

#include <cstdint>

#include "pixels/Palette.h"

namespace halvane::scalar {

// Plain one-pixel-at-a-time reference of every span operation of SpanOps.h,
// with the same contracts. The vector versions must match these bit for bit.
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

}  // namespace halvane::scalar
