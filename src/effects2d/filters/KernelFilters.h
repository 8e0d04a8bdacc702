#pragma once

#include <cstdint>

namespace halvane {

// Per channel (up + left + right + down) / 4 with the two low bits of every
// channel cleared first, so the four-term sum never carries into the next
// channel; the centre is not used and the top byte is 0. Up and down are the
// pixels `width` before and after.
inline void averageNeighbours4(std::uint32_t* destination, const std::uint32_t* source, int width) {
    *destination = ((source[-width] & 0xFCFCFCu) + (source[-1] & 0xFCFCFCu) +
                    (source[1] & 0xFCFCFCu) + (source[width] & 0xFCFCFCu)) >>
                   2;
}

// Rows 1 .. H - 2, columns 1 .. W - 2, top to bottom and left to right: the
// target pixel becomes averageNeighbours4 of the source pixel; borders are not
// written. In place (target == source) the up and left neighbours are already
// blurred. The SSE2 form is used when the two do not overlap.
void kernelBlur(std::uint32_t* target, const std::uint32_t* source, int width, int height);

// Rows 1 .. H - 2, all columns (the row ends see the neighbouring pixels in
// memory): a pixel on a contrast step becomes averageNeighbours4 of itself,
// any other is copied; then the first and last rows of the target are
// cleared to 0. The SSE2 form is used when the two do not overlap.
void antialiasEdges(std::uint32_t* target, const std::uint32_t* source, int width, int height);

// One pixel at a time, the reference; also the in-place form.
namespace scalar {
void kernelBlur(std::uint32_t* target, const std::uint32_t* source, int width, int height);
void antialiasEdges(std::uint32_t* target, const std::uint32_t* source, int width, int height);
}  // namespace scalar

// Four pixels at a time, for target and source that do not overlap (the
// x86-64 baseline).
namespace sse2 {
void kernelBlur(std::uint32_t* target, const std::uint32_t* source, int width, int height);
void antialiasEdges(std::uint32_t* target, const std::uint32_t* source, int width, int height);
}  // namespace sse2

}  // namespace halvane
