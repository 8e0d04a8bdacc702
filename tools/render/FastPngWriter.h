#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct libdeflate_compressor;

namespace halvane::render {

// The renderer's fast PNG encoder: 8-bit RGB rows without filters, the whole
// picture compressed in one go by libdeflate (about twice as fast as zlib at
// its fastest level, and smaller), written as the signature, IHDR, one IDAT
// and IEND. Equal pixels give equal bytes. Buffers are reserved once; one
// writer per thread.
class FastPngWriter {
public:
    // level 0-5 (libdeflate's levels; 1 is the fastest that compresses).
    FastPngWriter(int width, int height, int level);
    ~FastPngWriter();
    FastPngWriter(const FastPngWriter&) = delete;
    FastPngWriter& operator=(const FastPngWriter&) = delete;

    // Returns "" on success, otherwise why the file could not be written.
    std::string write(const std::string& fileName, const std::uint32_t* pixels);

private:
    int width_;
    int height_;
    libdeflate_compressor* compressor_;
    std::vector<std::uint8_t> rows_;    // filter byte 0, then R, G, B per pixel
    std::vector<std::uint8_t> stream_;  // the chunks of the file
};

}  // namespace halvane::render
