#include "io/BgrRowsScalar.h"

#include <cstring>

namespace halvane::scalar {

void convertBgrRows(const std::uint8_t* rows, std::size_t pitch, int width, int height,
                    std::uint32_t* pixels) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = rows + static_cast<std::size_t>(y) * pitch;
        std::uint32_t* dst = pixels + static_cast<std::size_t>(y) * width;
        // Every pixel but the row's last is one 4-byte load with the top byte
        // dropped; the last would read past the rows.
        int x = 0;
        for (; x + 1 < width; ++x, src += 3) {
            std::uint32_t word;
            std::memcpy(&word, src, sizeof word);
            dst[x] = word & 0x00FFFFFF;
        }
        dst[x] = (std::uint32_t{src[2]} << 16) | (std::uint32_t{src[1]} << 8) | src[0];
    }
}

}  // namespace halvane::scalar
