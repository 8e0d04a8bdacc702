#pragma once

#include <cstdint>
#include <span>

#include "io/DecodedPicture.h"

namespace halvane {

enum class BmpStatus {
    ok,
    unsupportedFormat,    // type is neither "BM" nor "BA"
    unsupportedBitCount,  // bit count other than 1, 4, 8 or 24
    badFile,              // truncated, a size out of limits, or rows that do not fit
};

// Decodes a 1, 4, 8 or 24-bit BMP held in memory into 0x00RRGGBB pixels.
// Rows are bottom-up and (file size - data offset) / height bytes long, the
// file size being the header's field; indexed pictures read a 2, 16 or 256
// entry colour table straight after the 54-byte header. A non-zero
// compression selects RLE8 (8 bits) or RLE4 (4 bits); pixels a run does not
// reach stay 0.
BmpStatus decodeBmp(std::span<const std::uint8_t> file, TrueColourPicture& picture);

}  // namespace halvane
