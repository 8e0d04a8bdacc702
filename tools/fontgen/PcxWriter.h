#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvane::fontgen {

// An 8-bit indexed picture with a 256-entry palette of 0x00RRGGBB colours.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;    // width * height, top row first
    std::vector<std::uint32_t> palette;  // 256 entries
};

// Encodes the picture as a version 5, 8-bit, single-plane PCX file with run
// length encoding per scan line and a trailing 256-colour palette. Odd widths
// get a padding byte per line, which readers that take the image data as one
// stream of width x height bytes (the player's loader does) misread: keep
// widths even for the player.
std::vector<std::uint8_t> encodePcx(const IndexedPicture& picture);

// Writes the encoded picture to a file; false when it cannot be written.
bool writePcx(const IndexedPicture& picture, const std::string& fileName);

}  // namespace halvane::fontgen
