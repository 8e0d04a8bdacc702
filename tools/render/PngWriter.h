#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FastPngWriter.h"

namespace halvane::render {

// Writes 32-bit 0x00RRGGBB pixels as 8-bit RGB PNG files (no time stamp or
// other varying chunk, so equal pixels give equal bytes). The row buffer is
// reserved once.
class PngWriter {
public:
    // level 0-9: 6 and above give libpng's files at that zlib level (adaptive
    // row filters; 6 is libpng's default); lower levels go to the fast
    // encoder.
    PngWriter(int width, int height, int level = 6);

    // Returns "" on success, otherwise why the file could not be written.
    std::string write(const std::string& fileName, const std::uint32_t* pixels);

private:
    int width_;
    int height_;
    int zlibLevel_;
    std::vector<std::uint8_t> row_;
    std::unique_ptr<FastPngWriter> fast_;
};

}  // namespace halvane::render
