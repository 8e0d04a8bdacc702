#include <cstddef>
#include <cstdint>
#include <memory>

#include "io/GifDecoder.h"

// Screens above this many pixels are valid but only slow the search down.
constexpr std::size_t kFuzzMaxPixels = 4u << 20;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int width = 0;
    int height = 0;
    if (!halvane::gifSize({data, size}, width, height) ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > kFuzzMaxPixels) {
        return 0;
    }
    halvane::IndexedPicture picture;
    halvane::decodeGif({data, size}, picture);
    // A buffer shorter than the screen: writing must stop at its end.
    const std::size_t shorter =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 2;
    auto buffer = std::make_unique<std::uint8_t[]>(shorter + 1);
    std::uint32_t palette[256];
    halvane::decodeGif({data, size}, buffer.get(), shorter, palette);
    return 0;
}
