#pragma once

#include <cstdint>

#include "pixels/Palette.h"

namespace halvane {

// Operations over runs of count consecutive 32-bit destination pixels. A
// count of 0 or less does nothing. Source and destination must either be the
// same array or not overlap (the byte copy alone allows any overlap). Modes
// outside 0-35 draw nothing (validRenderMode). Each call runs the widest
// variant the processor has (SSE2 baseline, AVX2, AVX-512), chosen once; all
// give the results of the plain reference in SpanOpsScalar.h.

// d[i] = op[mode](colour, d[i]).
void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int mode);
// d[i] = op[mode](s[i], d[i]).
void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int mode);
// d[i] = alpha[map[i]](colour, d[i]).
void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map);
// d[i] = alpha[map[i]](s[i], d[i]).
void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map);
// a = alpha byte of s[i]; if a != 0: d[i] = alpha[a](s[i], d[i]).
void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count);
// z = depth[i]; if bits 16-23 of z are 0: d[i] = fog[(z >> 11) & 31](colour, d[i]).
void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count);
// d[i] = value.
void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count);
// Plain copy of byteCount bytes (overlap allowed).
void spanCopyBytes(void* dst, const void* src, int byteCount);
// Every byte, alpha included: min(255, d + s).
void spanAddSaturate(void* dst, const void* src, int byteCount);
// Every byte, alpha included: max(0, d - s).
void spanSubSaturate(void* dst, const void* src, int byteCount);
// d[i] = palette[src[i]].
void spanExpandPalette(std::uint32_t* dst, const std::uint8_t* src, const Palette& palette,
                       int count);

// Span fill: mode 32 the dword fill, every other mode the constant blend.
void spanFill(std::uint32_t* dst, std::uint32_t colour, int count, int mode);
// Span copy: 32 the byte copy (count * 4 bytes), 33 and 35 the saturating
// byte add, 34 the saturating byte subtract, every other mode the row blend.
void spanCopy(std::uint32_t* dst, const std::uint32_t* src, int count, int mode);

}  // namespace halvane
