#include <cstddef>
#include <cstdint>
#include <cstring>

#include "io/BmpDecoder.h"

// Pictures above this many pixels are valid but only slow the search down.
constexpr long long kFuzzMaxPixels = 4 << 20;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 26) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::memcpy(&width, data + 18, 4);
        std::memcpy(&height, data + 22, 4);
        if (static_cast<long long>(width) * height > kFuzzMaxPixels) {
            return 0;
        }
    }
    halvane::TrueColourPicture picture;
    halvane::decodeBmp({data, size}, picture);
    return 0;
}
