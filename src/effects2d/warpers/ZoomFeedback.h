#pragma once

#include <cstdint>

namespace halvane {

// The filters of the zoom feedback effects, on whole 32-bit frames whose rows
// are `width` pixels apart.

// (up + left + right + down), each masked with 0xFCFCFC, >> 2: the two low
// bits of every channel are cleared first so the four-term sum never carries
// into the next channel; the alpha byte becomes 0.
inline std::uint32_t averageFour(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                 std::uint32_t d) {
    return ((a & 0xFCFCFCu) + (b & 0xFCFCFCu) + (c & 0xFCFCFCu) + (d & 0xFCFCFCu)) >> 2;
}

// Interior pixels of destination (rows and columns 1 .. size - 2) become the
// four-neighbour average of source; the border is left alone. Both are
// width x height and distinct.
void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height);

// Each 2 x 2 block of source becomes one pixel, the channels averaged with
// their two low bits cleared: ((a & 0xFCFCFC) + ... + (d & 0xFCFCFC)) >> 2.
// Destination rows keep the stride width, so the result fills the top-left
// (width >> 1) x (height >> 1) quarter; source and destination may be the
// same buffer.
void halveLayer(std::uint32_t* destination, const std::uint32_t* source, int width, int height);

// The variants; the calls above run the SSE2 ones, which match the scalar
// references bit for bit. One pixel at a time, the reference:
namespace scalar {
void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height);
void halveLayer(std::uint32_t* destination, const std::uint32_t* source, int width, int height);
}  // namespace scalar

// Four pixels at a time (the x86-64 baseline).
namespace sse2 {
void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height);
void halveLayer(std::uint32_t* destination, const std::uint32_t* source, int width, int height);
}  // namespace sse2

}  // namespace halvane
