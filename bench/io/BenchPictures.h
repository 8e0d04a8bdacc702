#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace halvane::bench {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// One 640 x 480 picture of 256 colours (smooth bands and fine detail, like a
// demo background), and the same picture encoded in every format.
struct BenchPictures {
    std::vector<std::uint8_t> indices;       // width x height, top row first
    std::array<std::uint32_t, 256> palette;  // 0x00RRGGBB

    std::vector<std::uint8_t> pcx;
    std::vector<std::uint8_t> gif;  // giflib's encoder
    std::vector<std::uint8_t> bmp24;
    std::vector<std::uint8_t> bmp8;
    std::vector<std::uint8_t> bmpRle8;
    std::vector<std::uint8_t> jpeg;  // TurboJPEG, quality 90, 4:2:0
};

const BenchPictures& benchPictures();

}  // namespace halvane::bench
