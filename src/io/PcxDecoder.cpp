#include "io/PcxDecoder.h"

#include <emmintrin.h>

#include <cstring>

namespace halvane {
namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kPlaneCount = 65;
// Marker byte and 256 RGB entries after the image data.
constexpr std::size_t kPaletteBytes = 1 + 256 * 3;
// A run byte has both top bits set; its low six bits are the count.
constexpr std::uint8_t kRunFlags = 0xC0;
constexpr std::uint8_t kRunCount = 0x3F;
// Room for a whole run written as four 16-byte stores.
constexpr std::size_t kFastRunRoom = 64;

int readLe16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

}  // namespace

bool decodePcxRuns(std::span<const std::uint8_t> data, std::span<std::uint8_t> out,
                   std::size_t& used) {
    const std::size_t count = out.size();
    const std::uint8_t* p = data.data();
    const std::uint8_t* end = p + data.size();
    std::uint8_t* pixels = out.data();
    std::size_t pos = 0;
    // While a full 64-byte store fits, runs are written without a length check.
    while (pos + kFastRunRoom <= count && end - p >= 2) {
        const std::uint8_t c = *p++;
        if ((c & kRunFlags) != kRunFlags) {
            pixels[pos++] = c;
            continue;
        }
        const __m128i v = _mm_set1_epi8(static_cast<char>(*p++));
        std::uint8_t* dst = pixels + pos;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 32), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 48), v);
        pos += c & kRunCount;
    }
    // Tail: a run never writes past the end of the picture.
    while (pos < count) {
        if (p == end) {
            return false;
        }
        const std::uint8_t c = *p++;
        if ((c & kRunFlags) != kRunFlags) {
            pixels[pos++] = c;
            continue;
        }
        if (p == end) {
            return false;
        }
        const std::uint8_t v = *p++;
        std::size_t n = c & kRunCount;
        if (n > count - pos) {
            n = count - pos;
        }
        std::memset(pixels + pos, v, n);
        pos += n;
    }
    used = static_cast<std::size_t>(p - data.data());
    return true;
}

bool decodePcx(std::span<const std::uint8_t> file, IndexedPicture& picture) {
    if (file.size() < kHeaderBytes + kPaletteBytes) {
        return false;
    }
    const std::uint8_t* header = file.data();
    if (header[0] != 10 || header[1] != 5 || header[2] == 0 || header[3] != 8) {
        return false;
    }
    // Several planes of 8 bits are a true-colour picture, which is not read.
    if (header[kPlaneCount] > 1) {
        return false;
    }
    const long long width = static_cast<long long>(readLe16(header + 8)) - readLe16(header + 4) + 1;
    const long long height =
        static_cast<long long>(readLe16(header + 10)) - readLe16(header + 6) + 1;
    if (!pictureSizeAllowed(width, height)) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(width * height);
    // Each pair of data bytes yields at most 63 pixels: a header promising
    // more than the file can hold is rejected before allocating.
    const std::size_t dataBytes = file.size() - kHeaderBytes - kPaletteBytes;
    if (count > (dataBytes / 2 + 1) * kRunCount) {
        return false;
    }

    auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(count);
    const std::span<const std::uint8_t> data = file.subspan(kHeaderBytes);
    std::size_t used = 0;
    if (!decodePcxRuns(data, {pixels.get(), count}, used)) {
        return false;
    }
    // The palette marker is skipped without a check.
    if (data.size() - used < kPaletteBytes) {
        return false;
    }
    const std::uint8_t* rgb = data.data() + used + 1;
    for (int i = 0; i < 256; ++i, rgb += 3) {
        picture.palette[i] = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels = std::move(pixels);
    return true;
}

}  // namespace halvane
