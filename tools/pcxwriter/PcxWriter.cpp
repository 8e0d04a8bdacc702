#include "PcxWriter.h"

#include <algorithm>
#include <fstream>

namespace halvane::pcx {

namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// One scan line: runs of up to 63 equal bytes; a single byte with both top
// bits set must be written as a run of one so it is not taken for a count.
void encodeLine(std::vector<std::uint8_t>& out, const std::uint8_t* line, int bytesPerLine) {
    int i = 0;
    while (i < bytesPerLine) {
        const std::uint8_t value = line[i];
        int run = 1;
        while (i + run < bytesPerLine && line[i + run] == value && run < 63) {
            ++run;
        }
        if (run > 1 || (value & 0xC0) == 0xC0) {
            out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        }
        out.push_back(value);
        i += run;
    }
}

}  // namespace

std::vector<std::uint8_t> encodePcx(const IndexedPicture& picture, LineLength lines) {
    // Even lines pad odd widths with index 0.
    const int bytesPerLine = lines == LineLength::even ? (picture.width + 1) & ~1 : picture.width;
    std::vector<std::uint8_t> out(128, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version 3.0 and later: trailing 256-colour palette
    out[2] = 1;   // run length encoding
    out[3] = 8;   // bits per pixel and plane
    put16(out, 4, 0);
    put16(out, 6, 0);
    put16(out, 8, picture.width - 1);
    put16(out, 10, picture.height - 1);
    put16(out, 12, 72);
    put16(out, 14, 72);
    out[65] = 1;  // one plane
    put16(out, 66, bytesPerLine);
    put16(out, 68, 1);  // colour palette
    put16(out, 70, picture.width);
    put16(out, 72, picture.height);

    std::vector<std::uint8_t> line(static_cast<std::size_t>(bytesPerLine), 0);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row =
            picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        std::copy(row, row + picture.width, line.begin());
        encodeLine(out, line.data(), bytesPerLine);
    }

    out.push_back(12);  // palette marker
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c =
            i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : 0;
        out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
        out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    }
    return out;
}

bool writePcx(const IndexedPicture& picture, const std::string& fileName, LineLength lines) {
    const std::vector<std::uint8_t> bytes = encodePcx(picture, lines);
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace halvane::pcx
