#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace halvane::test {

// Writes an 8-bit PCX of width x height with the given indices (row-major)
// and a palette whose entry i is (i, 255 - i, i / 2) as red, green, blue.
inline void writePcx(const std::string& name, int width, int height,
                     const std::vector<std::uint8_t>& indices) {
    std::string bytes(128, '\0');
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    const auto put16 = [&bytes](int offset, int value) {
        bytes[offset] = static_cast<char>(value & 0xFF);
        bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    put16(8, width - 1);
    put16(10, height - 1);
    put16(66, width);
    bytes[65] = 1;
    for (const std::uint8_t index : indices) {
        if (index >= 0xC0) {
            bytes += static_cast<char>(0xC1);
        }
        bytes += static_cast<char>(index);
    }
    bytes += static_cast<char>(12);
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
        bytes += static_cast<char>(255 - i);
        bytes += static_cast<char>(i / 2);
    }
    writeFile(name, bytes);
}

// A PCX of one repeated index.
inline void writeFlatPcx(const std::string& name, int width, int height, std::uint8_t index) {
    writePcx(name, width, height,
             std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), index));
}

}  // namespace halvane::test
