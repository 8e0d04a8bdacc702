#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane {

// SSSE3 version of convertBgrRows (JpegDecoder.h): padded rows of blue,
// green, red bytes to 0x00RRGGBB pixels. Call only when the processor has SSSE3.
void convertBgrRowsSsse3(const std::uint8_t* rows, std::size_t pitch, int width, int height,
                         std::uint32_t* pixels);

// True when this processor can run the SSSE3 version.
bool haveSsse3();

}  // namespace halvane
