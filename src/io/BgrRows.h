#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane {

// Padded rows of three-byte blue, green, red groups (`rows`, row pitch
// `pitch` bytes, as the JPEG decoder leaves them) to width x height pixels
// 0x00RRGGBB, row after row. Runs the SSSE3 variant where the processor has
// it, chosen once; every variant gives the results of the plain reference in
// BgrRowsScalar.h and reads nothing past the last row's groups.
void convertBgrRows(const std::uint8_t* rows, std::size_t pitch, int width, int height,
                    std::uint32_t* pixels);

}  // namespace halvane
