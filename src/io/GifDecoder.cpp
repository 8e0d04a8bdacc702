#include "io/GifDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace halvane {
namespace {

constexpr std::size_t kSignatureBytes = 6;
constexpr std::size_t kScreenDescriptorBytes = 7;
constexpr std::size_t kImageDescriptorBytes = 9;
constexpr std::uint8_t kHasColourTable = 0x80;
constexpr std::uint8_t kInterlaced = 0x40;
// The low three bits of a flags byte give the table size: 2 << bits entries.
constexpr std::uint8_t kTableSizeBits = 0x07;
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;
// Zero bytes after the gathered data so the bit reader may load 8 bytes anywhere.
constexpr std::size_t kReadSlack = 8;

int readLe16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

bool hasSignature(std::span<const std::uint8_t> file) {
    return file.size() >= kSignatureBytes + kScreenDescriptorBytes && file[0] == 'G' &&
           file[1] == 'I' && file[2] == 'F';
}

std::size_t colourTableEntries(std::uint8_t flags) {
    return std::size_t{2} << (flags & kTableSizeBits);
}

// A table of `entries` RGB triples; the palette entries past it become 0.
void readColourTable(const std::uint8_t* rgb, std::size_t entries, std::uint32_t* palette) {
    for (std::size_t i = 0; i < 256; ++i, rgb += 3) {
        palette[i] =
            i < entries ? (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2] : 0;
    }
}

// Picture row of the stored row `stored` of an interlaced image: the four
// passes hold every 8th row from 0, every 8th from 4, every 4th from 2 and
// every 2nd from 1.
std::size_t interlacedRow(std::size_t stored, std::size_t height) {
    const std::size_t pass1 = (height + 7) / 8;
    const std::size_t pass2 = (height + 3) / 8;
    const std::size_t pass3 = (height + 1) / 4;
    if (stored < pass1) {
        return stored * 8;
    }
    stored -= pass1;
    if (stored < pass2) {
        return stored * 8 + 4;
    }
    stored -= pass2;
    if (stored < pass3) {
        return stored * 4 + 2;
    }
    return (stored - pass3) * 2 + 1;
}

// The LZW string table: each code is its prefix code plus one index. The
// length and first index of every string are kept so a string is written
// back to front in one walk.
struct CodeTable {
    std::uint16_t prefix[kTableSize];
    std::uint16_t length[kTableSize];
    std::uint8_t suffix[kTableSize];
    std::uint8_t first[kTableSize];
};

// Writes the part of string `code` that falls before `limit` (the rare case
// of a string crossing the end of the buffer).
void writeClipped(const CodeTable& t, int code, int clear, std::uint8_t* out, std::size_t pos,
                  std::size_t limit) {
    std::size_t at = pos + t.length[code];
    while (true) {
        --at;
        const std::uint8_t index = code < clear ? static_cast<std::uint8_t>(code) : t.suffix[code];
        if (at < limit) {
            out[at] = index;
        }
        if (code < clear) {
            return;
        }
        code = t.prefix[code];
    }
}

// Decodes `total` indices into `out` from the gathered sub-block data.
void decodeLzw(const std::uint8_t* data, std::size_t dataBytes, int minCodeSize, std::uint8_t* out,
               std::size_t total) {
    static CodeTable table;  // decoder state, not re-entrant
    CodeTable& t = table;
    const int clear = 1 << minCodeSize;
    const int endCode = clear + 1;
    for (int i = 0; i < clear; ++i) {
        t.length[i] = 1;
        t.suffix[i] = static_cast<std::uint8_t>(i);
        t.first[i] = static_cast<std::uint8_t>(i);
    }

    const std::uint64_t totalBits = static_cast<std::uint64_t>(dataBytes) * 8;
    std::uint64_t bitPos = 0;
    int width = minCodeSize + 1;
    int mask = (1 << width) - 1;
    int nextFree = clear + 2;
    int prev = -1;  // -1 right after a clear: the next code is a literal
    std::size_t pos = 0;

    while (pos < total && bitPos + width <= totalBits) {
        std::uint64_t bits;
        std::memcpy(&bits, data + (bitPos >> 3), sizeof bits);
        int code = static_cast<int>(bits >> (bitPos & 7)) & mask;
        bitPos += width;

        if (code == clear) {
            width = minCodeSize + 1;
            mask = (1 << width) - 1;
            nextFree = clear + 2;
            prev = -1;
            continue;
        }
        if (code == endCode) {
            break;
        }
        if (prev < 0) {
            // First code after a clear: a literal; one above the clear code
            // stands for index 0.
            const int literal = code < clear ? code : 0;
            out[pos++] = static_cast<std::uint8_t>(literal);
            prev = literal;
            continue;
        }

        int next = code;
        if (code >= nextFree) {
            // Not in the table yet: previous string plus its own first index.
            // A code past the next free one decodes the same way, and the
            // remembered previous code then becomes 0.
            next = nextFree;
        }
        if (nextFree < kTableSize) {
            const std::uint8_t firstIndex = next == nextFree ? t.first[prev] : t.first[code];
            t.prefix[nextFree] = static_cast<std::uint16_t>(prev);
            t.suffix[nextFree] = firstIndex;
            t.first[nextFree] = t.first[prev];
            t.length[nextFree] = static_cast<std::uint16_t>(t.length[prev] + 1);
            ++nextFree;
            if (nextFree == (1 << width) && width < kMaxCodeBits) {
                ++width;
                mask = (1 << width) - 1;
            }
        }
        prev = code > next ? 0 : code;

        const std::size_t length = t.length[next];
        if (pos + length > total) {
            writeClipped(t, next, clear, out, pos, total);
            pos = total;
            break;
        }
        std::uint8_t* dst = out + pos + length - 1;
        int c = next;
        while (c >= clear) {
            *dst-- = t.suffix[c];
            c = t.prefix[c];
        }
        *dst = static_cast<std::uint8_t>(c);
        pos += length;
    }
    // The data ended early: the rest of the image is index 0.
    if (pos < total) {
        std::memset(out + pos, 0, total - pos);
    }
}

}  // namespace

bool gifSize(std::span<const std::uint8_t> file, int& width, int& height) {
    if (!hasSignature(file)) {
        return false;
    }
    const int w = readLe16(file.data() + kSignatureBytes);
    const int h = readLe16(file.data() + kSignatureBytes + 2);
    if (!pictureSizeAllowed(w, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool decodeGif(std::span<const std::uint8_t> file, std::uint8_t* buffer, std::size_t bufferSize,
               std::uint32_t* palette) {
    if (!hasSignature(file)) {
        return false;
    }
    const std::size_t size = file.size();
    const std::uint8_t* f = file.data();
    std::size_t pos = kSignatureBytes + kScreenDescriptorBytes;
    const std::uint8_t screenFlags = f[kSignatureBytes + 4];
    if (screenFlags & kHasColourTable) {
        const std::size_t entries = colourTableEntries(screenFlags);
        if (size - pos < entries * 3) {
            return false;
        }
        readColourTable(f + pos, entries, palette);
        pos += entries * 3;
    }

    // Block introducers up to the first image.
    while (true) {
        if (pos >= size) {
            return false;
        }
        const std::uint8_t introducer = f[pos++];
        if (introducer == kImage) {
            break;
        }
        if (introducer == kTrailer) {
            return false;
        }
        if (introducer != kExtension) {
            continue;
        }
        ++pos;  // label
        while (true) {
            if (pos >= size) {
                return false;
            }
            const std::size_t length = f[pos++];
            if (length == 0) {
                break;
            }
            pos += length;
        }
    }

    if (size - pos < kImageDescriptorBytes) {
        return false;
    }
    const std::uint8_t* descriptor = f + pos;
    const std::size_t imageWidth = static_cast<std::size_t>(readLe16(descriptor + 4));
    const std::size_t imageHeight = static_cast<std::size_t>(readLe16(descriptor + 6));
    pos += kImageDescriptorBytes;
    const std::uint8_t imageFlags = descriptor[8];
    if (imageFlags & kHasColourTable) {
        const std::size_t entries = colourTableEntries(imageFlags);
        if (size - pos < entries * 3) {
            return false;
        }
        readColourTable(f + pos, entries, palette);
        pos += entries * 3;
    }
    if (pos >= size) {
        return false;
    }
    const int minCodeSize = f[pos++];
    if (minCodeSize < 2 || minCodeSize >= kMaxCodeBits) {
        return false;
    }

    // Gather the data sub-blocks; a zero length or the end of the file ends them.
    std::vector<std::uint8_t> data;
    data.reserve(size - pos + kReadSlack);
    while (pos < size) {
        const std::size_t length = f[pos++];
        if (length == 0) {
            break;
        }
        const std::size_t available = std::min(length, size - pos);
        data.insert(data.end(), f + pos, f + pos + available);
        pos += available;
    }
    const std::size_t dataBytes = data.size();
    data.resize(dataBytes + kReadSlack, 0);

    const std::size_t total = std::min(imageWidth * imageHeight, bufferSize);
    if (!(imageFlags & kInterlaced) || total < imageWidth * imageHeight) {
        decodeLzw(data.data(), dataBytes, minCodeSize, buffer, total);
        return true;
    }
    // Interlaced rows come in four passes: decode them, then put each row in
    // its place.
    std::vector<std::uint8_t> stored(total);
    decodeLzw(data.data(), dataBytes, minCodeSize, stored.data(), total);
    for (std::size_t row = 0; row < imageHeight; ++row) {
        std::memcpy(buffer + interlacedRow(row, imageHeight) * imageWidth,
                    stored.data() + row * imageWidth, imageWidth);
    }
    return true;
}

bool decodeGif(std::span<const std::uint8_t> file, IndexedPicture& picture) {
    int width = 0;
    int height = 0;
    if (!gifSize(file, width, height)) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto pixels = std::make_unique<std::uint8_t[]>(count);  // zeroed: bytes outside the image
    if (!decodeGif(file, pixels.get(), count, picture.palette.data())) {
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return true;
}

}  // namespace halvane
