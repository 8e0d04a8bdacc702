/*
 * Computes the tunnel loops one entry at a time in plain integer arithmetic. Each function keeps
 * the high half of an entry and applies add to the low half modulo 65536. The two window functions
 * write the resulting entries packed, width per row, while the three fetch functions mask the
 * shifted entry and use it as an index into map.
 */
#include "effects2d/tunnels/TunnelFetch.h"

#include <cstddef>

namespace halvane::scalar {

void copyOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                       int sourceStride, int width, int height) {
    for (std::ptrdiff_t y = 0; y < height; ++y) {
        for (std::ptrdiff_t x = 0; x < width; ++x) {
            const std::uint32_t e = source[y * sourceStride + x];
            // The shift pair clears bits 0-15 and the modulo drops the carry, so the two parts
            // never overlap: with add = 1, 0x0002FFFF becomes 0x00020000, not 0x00030000.
            destination[y * width + x] = (e >> 16 << 16) + (e + add) % 65536u;
        }
    }
}

void addOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                      int sourceStride, int width, int height) {
    for (std::ptrdiff_t y = 0; y < height; ++y) {
        for (std::ptrdiff_t x = 0; x < width; ++x) {
            std::uint32_t& d = destination[y * width + x];
            // The sum of three words may wrap at 2^32; that is a multiple of 65536, so the
            // remainder is still right.
            d = (d >> 16 << 16) + (d + source[y * sourceStride + x] + add) % 65536u;
        }
    }
}

void tunnelFetch32(std::uint32_t* destination, const std::uint32_t* map,
                   const std::uint32_t* entries, std::uint32_t add, int count,
                   std::uint32_t entryMask) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t e = entries[i];
        const std::uint32_t low = (e + (add & 0xFFFFu)) % 65536u;
        // The mask comes after the shift, so it bounds the index that is really read.
        destination[i] = map[((e >> 16 << 16) + low) & entryMask];
    }
}

void tunnelFetch8(std::uint8_t* destination, const std::uint8_t* map, const std::uint32_t* entries,
                  std::uint32_t add, int count, std::uint32_t entryMask) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t e = entries[i];
        destination[i] = map[((e >> 16 << 16) + (e + (add & 0xFFFFu)) % 65536u) & entryMask];
    }
}

void tunnelFetchShaded(std::uint32_t* destination, const std::uint8_t* map,
                       const std::uint32_t* entries, const std::uint8_t* light,
                       const std::uint32_t* lut, std::uint32_t add, int count,
                       std::uint32_t entryMask) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t e = entries[i];
        const std::uint8_t texel =
            map[((e >> 16 << 16) + (e + (add & 0xFFFFu)) % 65536u) & entryMask];
        // The light picks a row of 256 colours and the texel a column: light 2 and texel 5 read
        // lut[517].
        destination[i] = lut[light[i] * 256u + texel];
    }
}

}  // namespace halvane::scalar
