#pragma once

#include <cstddef>
#include <cstdint>

namespace halvane {

// A rectangle of 32-bit pixels (0xAARRGGBB) as kernels take it: the first
// pixel, the size, and the distance between rows in pixels.
struct PixelView32 {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

// The read-only form.
struct ConstPixelView32 {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    ConstPixelView32() = default;
    ConstPixelView32(const std::uint32_t* p, int w, int h, int s)
        : pixels(p), width(w), height(h), stride(s) {}
    ConstPixelView32(const PixelView32& v)  // NOLINT: a writable view reads too
        : pixels(v.pixels), width(v.width), height(v.height), stride(v.stride) {}

    const std::uint32_t* row(int y) const {
        return pixels + static_cast<std::ptrdiff_t>(y) * stride;
    }
};

}  // namespace halvane
