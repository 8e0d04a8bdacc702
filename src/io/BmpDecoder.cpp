/*
 * Decodes a BMP file held in memory into 0x00RRGGBB pixels, top row first. decodeBmp checks the
 * header, loads the colour table and then takes one of two paths. Plain files go row by row
 * through the converter for their bit depth; run-length files go through a decoder that sends
 * pixels to RleWriter. The row converters check no bounds and rely on the size checks made before
 * them, while RleWriter clips each pixel because its positions come from the data.
 */
#include "io/BmpDecoder.h"

#include <algorithm>
#include <cstring>

namespace halvane {
namespace {

// The 14-byte file header plus a 40-byte info header; the fields decodeBmp reads all lie inside
// it.
constexpr std::size_t kHeaderBytes = 54;

// Built byte by byte, so p needs no alignment and the host's byte order does not matter. The bytes
// are widened first because shifting an int into bit 31 could overflow.
std::uint32_t readLe32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
int readLe16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

// Blue, green, red bytes to 0x00RRGGBB.
std::uint32_t bgr(const std::uint8_t* p) {
    return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

struct Header {
    std::uint32_t fileSize;
    std::uint32_t dataOffset;
    long long width;
    long long height;
    int bitCount;
    std::uint32_t compression;
};

// One row of 24-bit pixels. All but the last pixel are read as a 4-byte word
// whose top byte is dropped; the last would read past the row.
void convertRow24(const std::uint8_t* src, std::uint32_t* dst, int width) {
    int x = 0;
    for (; x + 1 < width; ++x, src += 3) {
        std::uint32_t word;
        // memcpy because src moves by 3 and is often unaligned. On a little-endian processor blue,
        // the first byte, becomes the low byte.
        std::memcpy(&word, src, sizeof word);
        dst[x] = word & 0x00FFFFFF;
    }
    // src now points at the last pixel, which needs a width of at least 1.
    dst[x] = bgr(src);
}

void convertRow8(const std::uint8_t* src, std::uint32_t* dst, int width, const std::uint32_t* lut) {
    for (int x = 0; x < width; ++x) {
        dst[x] = lut[src[x]];
    }
}

// The high half of a byte is the left pixel: 0x4A gives entries 4 and 10. With an odd width the
// last low half is ignored.
void convertRow4(const std::uint8_t* src, std::uint32_t* dst, int width, const std::uint32_t* lut) {
    int x = 0;
    for (; x + 1 < width; x += 2) {
        const std::uint8_t b = *src++;
        dst[x] = lut[b >> 4];
        dst[x + 1] = lut[b & 0x0F];
    }
    if (x < width) {
        dst[x] = lut[*src >> 4];
    }
}

void convertRow1(const std::uint8_t* src, std::uint32_t* dst, int width, const std::uint32_t* lut) {
    for (int x = 0; x < width; ++x) {
        // The highest bit is the leftmost pixel: x = 10 reads bit 5 of byte 1.
        dst[x] = lut[(src[x >> 3] >> (7 - (x & 7))) & 1];
    }
}

// Bytes holding one row's pixels (without the padding).
std::size_t pixelBytesPerRow(long long width, int bitCount) {
    // Rounds up to whole bytes: 5 pixels of 4 bits are 20 bits and take 3 bytes.
    return static_cast<std::size_t>((width * bitCount + 7) / 8);
}

// The BMP run-length schemes. Rows count up from the bottom of the picture;
// pixels a run places outside the picture are not stored, and the end of the
// data ends the picture as an end-of-bitmap escape does.
class RleWriter {
public:
    // The picture's pixels must be allocated already; the writer borrows them and the table.
    RleWriter(TrueColourPicture& picture, const std::uint32_t* lut)
        : pixels_(picture.pixels.get()),
          width_(picture.width),
          height_(picture.height),
          lut_(lut) {}

    void put(std::uint8_t index) {
        if (row_ < height_ && column_ < width_) {
            pixels_[static_cast<std::size_t>(height_ - 1 - row_) * width_ + column_] = lut_[index];
        }
        // Advances outside the picture too, so that later positions stay right.
        ++column_;
    }
    // count copies of one colour (RLE8 runs) with the column check hoisted.
    void repeat(std::uint8_t index, int count) {
        // The fast path needs the whole run inside the row. With width 10, column 8 and count 5,
        // put stores two pixels, drops three and leaves the column at 13.
        if (row_ < height_ && column_ + count <= width_) {
            std::uint32_t* dst =
                pixels_ + static_cast<std::size_t>(height_ - 1 - row_) * width_ + column_;
            const std::uint32_t colour = lut_[index];
            for (int i = 0; i < count; ++i) {
                dst[i] = colour;
            }
            column_ += count;
            return;
        }
        for (int i = 0; i < count; ++i) {
            put(index);
        }
    }
    void endOfLine() {
        column_ = 0;
        ++row_;
    }
    // Both steps come from unsigned bytes, so the position never moves back or below zero. Skipped
    // pixels keep their 0.
    void delta(int dx, int dy) {
        column_ += dx;
        row_ += dy;
    }

private:
    std::uint32_t* pixels_;
    long long width_;
    long long height_;
    const std::uint32_t* lut_;
    // 64-bit so that runs and deltas cannot overflow whatever the file holds.
    long long column_ = 0;
    long long row_ = 0;
};

// Reads byte pairs: a count above 0 repeats the value, and a count of 0 makes the value an escape
// (0 end of line, 1 end of bitmap, 2 move) or, from 3 up, the number of literal pixels that
// follow. A single leftover byte is ignored.
void decodeRle8(const std::uint8_t* p, const std::uint8_t* end, RleWriter& out) {
    while (end - p >= 2) {
        const std::uint8_t count = p[0];
        const std::uint8_t value = p[1];
        p += 2;
        if (count > 0) {
            out.repeat(value, count);
            continue;
        }
        if (value == 0) {
            out.endOfLine();
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (end - p < 2) {
                return;
            }
            out.delta(p[0], p[1]);
            p += 2;
        } else {
            const std::size_t available = static_cast<std::size_t>(end - p);
            // If the data is cut off inside the literals, those present are still drawn before
            // decoding ends.
            const std::size_t n = std::min<std::size_t>(value, available);
            for (std::size_t i = 0; i < n; ++i) {
                out.put(p[i]);
            }
            if (n < value) {
                return;
            }
            // Literals are padded to an even length, so 5 pixels take 6 bytes. The min keeps p
            // from passing end when the padding byte is absent.
            p += std::min<std::size_t>(value + (value & 1), available);
        }
    }
}

void decodeRle4(const std::uint8_t* p, const std::uint8_t* end, RleWriter& out) {
    while (end - p >= 2) {
        const std::uint8_t count = p[0];
        const std::uint8_t value = p[1];
        p += 2;
        if (count > 0) {
            const std::uint8_t high = value >> 4;
            const std::uint8_t low = value & 0x0F;
            for (int i = 0; i < count; ++i) {
                // A run alternates two colours: count 5 with 0x12 gives 1, 2, 1, 2, 1.
                out.put((i & 1) ? low : high);
            }
            continue;
        }
        if (value == 0) {
            out.endOfLine();
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (end - p < 2) {
                return;
            }
            out.delta(p[0], p[1]);
            p += 2;
        } else {
            // Here value counts pixels, not bytes: 5 pixels fill 3 bytes, padded to 4 further
            // down.
            const std::size_t bytes = (value + 1u) / 2;
            const std::size_t available = static_cast<std::size_t>(end - p);
            for (int i = 0; i < value; ++i) {
                const std::size_t at = static_cast<std::size_t>(i) >> 1;
                if (at >= available) {
                    return;
                }
                out.put((i & 1) ? (p[at] & 0x0F) : (p[at] >> 4));
            }
            if (bytes > available) {
                return;
            }
            p += std::min<std::size_t>(bytes + (bytes & 1), available);
        }
    }
}

}  // namespace

BmpStatus decodeBmp(std::span<const std::uint8_t> file, TrueColourPicture& picture) {
    const std::size_t size = file.size();
    const std::uint8_t* f = file.data();
    if (size < kHeaderBytes) {
        // Too short for a header: a wrong signature is still reported as unsupportedFormat, while
        // a good one, or fewer than 2 bytes, gives badFile.
        return size >= 2 && !(f[0] == 'B' && (f[1] == 'M' || f[1] == 'A'))
                   ? BmpStatus::unsupportedFormat
                   : BmpStatus::badFile;
    }
    if (!(f[0] == 'B' && (f[1] == 'M' || f[1] == 'A'))) {
        return BmpStatus::unsupportedFormat;
    }
    Header h;
    h.fileSize = readLe32(f + 2);
    h.dataOffset = readLe32(f + 10);
    // The cast keeps the sign, so a height of 0xFFFFFFFF becomes -1 and not a huge value.
    h.width = static_cast<std::int32_t>(readLe32(f + 18));
    h.height = static_cast<std::int32_t>(readLe32(f + 22));
    h.bitCount = readLe16(f + 28);
    h.compression = readLe32(f + 30);
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24) {
        return BmpStatus::unsupportedBitCount;
    }
    // Negative heights (top-down files) are not supported.
    if (!pictureSizeAllowed(h.width, h.height)) {
        return BmpStatus::badFile;
    }

    // Colour table straight after the 54-byte header, whatever the header
    // size or colours-used field says. A small file that lists only the
    // colours it uses ends before the nominal table does: the entries past the
    // end of the file stay 0.
    std::uint32_t lut[256] = {};
    if (h.bitCount != 24) {
        // At most 256 entries, the size of lut. An 8-bit file of 94 bytes has room for (94 - 54) /
        // 4 = 10.
        const std::size_t entries =
            std::min(std::size_t{1} << h.bitCount, (size - kHeaderBytes) / 4);
        for (std::size_t i = 0; i < entries; ++i) {
            lut[i] = bgr(f + kHeaderBytes + i * 4);
        }
    }
    if (h.dataOffset > size) {
        return BmpStatus::badFile;
    }

    const bool rle = h.compression != 0 && (h.bitCount == 8 || h.bitCount == 4);
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    const std::size_t rowBytes = pixelBytesPerRow(h.width, h.bitCount);
    // The row length, padding included, comes from the file size field: 70 bytes with data at 54
    // and 2 rows give 8 per row. Signed arithmetic makes an offset beyond that size negative,
    // which the plain path refuses. The height must not be 0 here.
    const long long rowLength = (static_cast<long long>(h.fileSize) - h.dataOffset) / h.height;
    if (!rle) {
        // Every row must hold its pixels, and the last one must lie in the file.
        if (rowLength < static_cast<long long>(rowBytes)) {
            return BmpStatus::badFile;
        }
        // The last row may lack its padding: rows of 8 bytes holding 6 bytes of pixels need 54 + 8
        // + 6 = 68.
        const unsigned long long needed = h.dataOffset +
                                          static_cast<unsigned long long>(rowLength) *
                                              static_cast<unsigned long long>(height - 1) +
                                          rowBytes;
        if (needed > size) {
            return BmpStatus::badFile;
        }
    }

    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The picture is changed only from here on, so a refused file leaves the caller's picture as
    // it was.
    picture.width = width;
    picture.height = height;
    if (rle) {
        picture.pixels = std::make_unique<std::uint32_t[]>(count);  // unreached pixels stay 0
        RleWriter writer(picture, lut);
        if (h.bitCount == 8) {
            // The offset is at most size, so the start never lies past the end; if they are equal
            // the picture stays 0.
            decodeRle8(f + h.dataOffset, f + size, writer);
        } else {
            decodeRle4(f + h.dataOffset, f + size, writer);
        }
        return BmpStatus::ok;
    }

    // Left uninitialised because the loop below writes all the pixels.
    picture.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    const std::uint8_t* src = f + h.dataOffset;
    for (int row = 0; row < height; ++row, src += rowLength) {
        std::uint32_t* dst =
            picture.pixels.get() + static_cast<std::size_t>(height - 1 - row) * width;
        switch (h.bitCount) {
            case 24:
                convertRow24(src, dst, width);
                break;
            case 8:
                convertRow8(src, dst, width, lut);
                break;
            case 4:
                convertRow4(src, dst, width, lut);
                break;
            // Just 1 bit is left, as other depths were refused above.
            default:
                convertRow1(src, dst, width, lut);
                break;
        }
    }
    return BmpStatus::ok;
}

}  // namespace halvane
