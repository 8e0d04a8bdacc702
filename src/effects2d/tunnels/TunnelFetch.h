#pragma once

#include <cstdint>

namespace halvane {

// The per-pixel loops of the tunnels over offset entries (see
// TunnelOffsets.h for the entry layout): windows of a table copied or summed
// with a shift, and texels fetched through shifted entries. Each call runs
// the SSE2 form; the scalar forms below are the reference it matches bit for
// bit.

// destination[y * width + x] = source[y * sourceStride + x] with add added to
// its low 16 bits (wrapping, bits 16-31 kept).
void copyOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                       int sourceStride, int width, int height);
// The low 16 bits of each destination entry become destination + source +
// add (mod 65536); the destination's bits 16-31 are kept.
void addOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                      int sourceStride, int width, int height);

// destination[i] = map[e & entryMask], e = entries[i] with add on its low 16
// bits. count >= 1.
void tunnelFetch32(std::uint32_t* destination, const std::uint32_t* map,
                   const std::uint32_t* entries, std::uint32_t add, int count,
                   std::uint32_t entryMask = 0xFFFFFFFFu);
void tunnelFetch8(std::uint8_t* destination, const std::uint8_t* map, const std::uint32_t* entries,
                  std::uint32_t add, int count, std::uint32_t entryMask = 0xFFFFFFFFu);
// destination[i] = lut[light[i] * 256 + map[e & entryMask]]; the lut holds
// 65536 colours.
void tunnelFetchShaded(std::uint32_t* destination, const std::uint8_t* map,
                       const std::uint32_t* entries, const std::uint8_t* light,
                       const std::uint32_t* lut, std::uint32_t add, int count,
                       std::uint32_t entryMask = 0xFFFFFFFFu);

// One entry at a time, straight from the definitions: the reference.
namespace scalar {
void copyOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                       int sourceStride, int width, int height);
void addOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                      int sourceStride, int width, int height);
void tunnelFetch32(std::uint32_t* destination, const std::uint32_t* map,
                   const std::uint32_t* entries, std::uint32_t add, int count,
                   std::uint32_t entryMask);
void tunnelFetch8(std::uint8_t* destination, const std::uint8_t* map, const std::uint32_t* entries,
                  std::uint32_t add, int count, std::uint32_t entryMask);
void tunnelFetchShaded(std::uint32_t* destination, const std::uint8_t* map,
                       const std::uint32_t* entries, const std::uint8_t* light,
                       const std::uint32_t* lut, std::uint32_t add, int count,
                       std::uint32_t entryMask);
}  // namespace scalar

// Four entries at a time (the x86-64 baseline).
namespace sse2 {
void copyOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                       int sourceStride, int width, int height);
void addOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                      int sourceStride, int width, int height);
void tunnelFetch32(std::uint32_t* destination, const std::uint32_t* map,
                   const std::uint32_t* entries, std::uint32_t add, int count,
                   std::uint32_t entryMask);
void tunnelFetch8(std::uint8_t* destination, const std::uint8_t* map, const std::uint32_t* entries,
                  std::uint32_t add, int count, std::uint32_t entryMask);
void tunnelFetchShaded(std::uint32_t* destination, const std::uint8_t* map,
                       const std::uint32_t* entries, const std::uint8_t* light,
                       const std::uint32_t* lut, std::uint32_t add, int count,
                       std::uint32_t entryMask);
}  // namespace sse2

}  // namespace halvane
