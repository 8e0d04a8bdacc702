/*
 * Decodes a PNG through libpng's simplified API; a file that cannot be read or decoded records a
 * test failure and gives an empty vector, so a caller must check the size before it indexes a
 * pixel.
 */
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace halvane::test {

// The RGB pixels of a PNG frame as 0x00RRGGBB.
inline std::vector<std::uint32_t> readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint32_t> pixels;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        ADD_FAILURE() << "cannot read " << file;
        return pixels;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "cannot decode " << file;
        return pixels;
    }
    // Three bytes make one pixel: 18, 52, 86 become 0x00123456.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        pixels.push_back((std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) |
                         rgb[i + 2]);
    }
    return pixels;
}

}  // namespace halvane::test
