#include <cstddef>
#include <cstdint>
#include <memory>

#include "io/JpegDecoder.h"

// Pictures above this many pixels are valid but only slow the search down.
constexpr std::size_t kFuzzMaxPixels = 4u << 20;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    halvane::JpegDecoder decoder;
    if (!decoder.readHeader({data, size})) {
        return 0;
    }
    const std::size_t count =
        static_cast<std::size_t>(decoder.width()) * static_cast<std::size_t>(decoder.height());
    if (count > kFuzzMaxPixels || !decoder.decode()) {
        return 0;
    }
    auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    decoder.convertRows(pixels.get());
    return 0;
}
