#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvane::pcx {

// An 8-bit indexed picture with a 256-entry palette of 0x00RRGGBB colours
// (missing entries are written as black).
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;    // width * height, top row first
    std::vector<std::uint32_t> palette;  // 256 entries
};

// The length of the encoded scan lines. The format asks for an even length,
// so `even` gives odd widths a padding byte per line; readers that take the
// image data as one stream of width x height bytes (the player's loader does)
// misread those. `width` writes lines of exactly the picture's width, which
// such readers and readers that follow the header's line length both read
// right, for any width.
enum class LineLength { even, width };

// Encodes the picture as a version 5, 8-bit, single-plane PCX file with run
// length encoding per scan line (runs of up to 63 bytes, and a single byte
// with both top bits set as a run of one) and a trailing 256-colour palette.
std::vector<std::uint8_t> encodePcx(const IndexedPicture& picture,
                                    LineLength lines = LineLength::even);

// Writes the encoded picture to a file; false when it cannot be written.
bool writePcx(const IndexedPicture& picture, const std::string& fileName,
              LineLength lines = LineLength::even);

}  // namespace halvane::pcx
