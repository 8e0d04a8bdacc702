#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace halvane {

// Largest width or height any picture decoder accepts; bigger pictures are
// rejected before anything is allocated.
inline constexpr int kMaxPictureSide = 16384;
// Largest picture file read into memory (an archive entry may claim any size).
inline constexpr long kMaxPictureFileBytes = 256L << 20;

// True when width × height is a picture the decoders will allocate.
constexpr bool pictureSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// A palette-indexed picture (PCX and GIF): one index per pixel, row-major, top
// row first; palette entries are 0x00RRGGBB.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t[]> pixels;
    std::array<std::uint32_t, 256> palette{};

    std::size_t pixelCount() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

// A true-colour picture (BMP): 0x00RRGGBB per pixel, row-major, top row first.
struct TrueColourPicture {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint32_t[]> pixels;

    std::size_t pixelCount() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

}  // namespace halvane
