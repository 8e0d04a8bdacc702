#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "io/DecodedPicture.h"

namespace halvane {

// Decodes an 8-bit PCX file held in memory: the 128-byte header (manufacturer
// 10, version 5, any encoding but 0, 8 bits per pixel, at most one plane:
// a 24-bit picture of three planes is refused), width × height bytes
// of run-length data taken as one stream, then a marker byte and 256 RGB
// palette entries. Returns false for a rejected header, a size outside the
// limits, or data or palette that end before the picture is complete.
bool decodePcx(std::span<const std::uint8_t> file, IndexedPicture& picture);

}  // namespace halvane
