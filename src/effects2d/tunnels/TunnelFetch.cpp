#include "effects2d/tunnels/TunnelFetch.h"

// The one place that picks the variant of the tunnel loops: SSE2, the x86-64
// baseline (wider registers do not pay here: the loops are bound by their
// texel loads).

namespace halvane {

void copyOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                       int sourceStride, int width, int height) {
    sse2::copyOffsetsWindow(destination, source, add, sourceStride, width, height);
}

void addOffsetsWindow(std::uint32_t* destination, const std::uint32_t* source, std::uint32_t add,
                      int sourceStride, int width, int height) {
    sse2::addOffsetsWindow(destination, source, add, sourceStride, width, height);
}

void tunnelFetch32(std::uint32_t* destination, const std::uint32_t* map,
                   const std::uint32_t* entries, std::uint32_t add, int count,
                   std::uint32_t entryMask) {
    sse2::tunnelFetch32(destination, map, entries, add, count, entryMask);
}

void tunnelFetch8(std::uint8_t* destination, const std::uint8_t* map, const std::uint32_t* entries,
                  std::uint32_t add, int count, std::uint32_t entryMask) {
    sse2::tunnelFetch8(destination, map, entries, add, count, entryMask);
}

void tunnelFetchShaded(std::uint32_t* destination, const std::uint8_t* map,
                       const std::uint32_t* entries, const std::uint8_t* light,
                       const std::uint32_t* lut, std::uint32_t add, int count,
                       std::uint32_t entryMask) {
    sse2::tunnelFetchShaded(destination, map, entries, light, lut, add, count, entryMask);
}

}  // namespace halvane
