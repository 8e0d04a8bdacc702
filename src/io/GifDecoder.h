#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "io/DecodedPicture.h"

namespace halvane {

// Logical screen size of a GIF file held in memory: checks the "GIF"
// signature and reads the screen descriptor. False when either is missing or
// the size is outside the picture limits.
bool gifSize(std::span<const std::uint8_t> file, int& width, int& height);

// Decodes the first image of a GIF into `buffer` (bufferSize indices, normally
// the logical screen) and fills `palette` with 0x00RRGGBB entries. A colour
// table has the size its flags give (2 to 256 entries; the palette entries
// past it are 0), and an interlaced image's rows are put in picture order
// (when the whole image fits the buffer). Indices are written one after another from the start of
// the buffer and stop at its end; when the compressed data ends early the rest of the image is
// index 0, and buffer bytes past the image are left untouched. False when no image is found, the
// code size is outside 2-11, or the file ends before the image data.
bool decodeGif(std::span<const std::uint8_t> file, std::uint8_t* buffer, std::size_t bufferSize,
               std::uint32_t* palette);

// Both steps into a fresh picture of logical-screen size, bytes outside the
// image set to 0.
bool decodeGif(std::span<const std::uint8_t> file, IndexedPicture& picture);

}  // namespace halvane
