#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PcxWriter.h"
#include "TestSupport.h"

namespace halvane::test {

// Writes an 8-bit PCX of width x height with the given indices (row-major)
// and a palette whose entry i is (i, 255 - i, i / 2) as red, green, blue.
// Lines are as long as the picture is wide, so odd widths load as drawn.
inline void writePcx(const std::string& name, int width, int height,
                     const std::vector<std::uint8_t>& indices) {
    pcx::IndexedPicture picture{width, height, indices, std::vector<std::uint32_t>(256)};
    for (std::uint32_t i = 0; i < 256; ++i) {
        picture.palette[i] = (i << 16) | ((255 - i) << 8) | (i / 2);
    }
    const std::vector<std::uint8_t> bytes = pcx::encodePcx(picture, pcx::LineLength::width);
    writeFile(name, std::string(bytes.begin(), bytes.end()));
}

// A PCX of one repeated index.
inline void writeFlatPcx(const std::string& name, int width, int height, std::uint8_t index) {
    writePcx(name, width, height,
             std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), index));
}

}  // namespace halvane::test
