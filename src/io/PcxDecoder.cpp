#include "io/PcxDecoder.h"

#include "io/PcxRuns.h"

namespace halvane {
namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kPlaneCount = 65;
// Marker byte and 256 RGB entries after the image data.
constexpr std::size_t kPaletteBytes = 1 + 256 * 3;
// The longest run one pair of data bytes gives.
constexpr std::size_t kLongestRun = 63;

int readLe16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

}  // namespace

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
    if (count > (dataBytes / 2 + 1) * kLongestRun) {
        return false;
    }

    auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(count);
    const std::uint8_t* cursor = file.data() + kHeaderBytes;
    const std::uint8_t* end = file.data() + file.size();
    if (!decodePcxRuns(cursor, end, pixels.get(), count)) {
        return false;
    }
    // The palette marker is skipped without a check.
    if (static_cast<std::size_t>(end - cursor) < kPaletteBytes) {
        return false;
    }
    const std::uint8_t* rgb = cursor + 1;
    for (int i = 0; i < 256; ++i, rgb += 3) {
        picture.palette[i] = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels = std::move(pixels);
    return true;
}

}  // namespace halvane
