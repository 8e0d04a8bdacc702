/*
 * Computes one synthetic palette picture and encodes it in memory as PCX, GIF, three kinds of BMP
 * and JPEG. The indices and the palette are filled first, because each encoder reads them and
 * returns its own byte vector. The GIF and JPEG go through their libraries, while the BMP files
 * are put together here by hand around a shared header function. The result is built on first use
 * and then shared by all callers.
 */
#include "BenchPictures.h"

#include <gif_lib.h>
#include <turbojpeg.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "PcxWriter.h"

namespace halvane::bench {
namespace {

// Writes the low byte first, as BMP headers need: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
void put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<int>(v & 0xFFFF));
    put16(out, static_cast<int>(v >> 16));
}

std::vector<std::uint8_t> encodePcx(const BenchPictures& p) {
    return pcx::encodePcx(
        pcx::IndexedPicture{kWidth, kHeight, p.indices, {p.palette.begin(), p.palette.end()}});
}

// giflib's write callback. UserData is the vector given to EGifOpen, and returning the full length
// tells giflib that nothing was cut short.
int appendToVector(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

std::vector<std::uint8_t> encodeGif(const BenchPictures& p) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToVector, &error);
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i].Red = static_cast<GifByteType>(p.palette[i] >> 16);
        colours[i].Green = static_cast<GifByteType>(p.palette[i] >> 8);
        colours[i].Blue = static_cast<GifByteType>(p.palette[i]);
    }
    // The map object is a copy of the colours and is freed separately below. giflib accepts only a
    // power of two as the count.
    ColorMapObject* map = GifMakeMapObject(256, colours);
    EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    // Passing no local colour map makes the image use the global one from the screen descriptor,
    // which has to be written first.
    EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
    std::vector<GifPixelType> row(kWidth);
    for (int y = 0; y < kHeight; ++y) {
        // EGifPutLine takes a writable buffer, so each row of the const picture is copied out
        // first.
        std::memcpy(row.data(), p.indices.data() + y * kWidth, kWidth);
        EGifPutLine(gif, row.data(), kWidth);
    }
    // Closing writes the end of the GIF stream through the callback, so the vector is complete
    // only after this call.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

std::vector<std::uint8_t> bmpHeader(int bits, std::uint32_t compression, std::size_t dataBytes,
                                    const BenchPictures& p) {
    const int entries = bits == 8 ? 256 : 0;
    // The file header takes 14 bytes and the info header 40. With 256 palette entries of 4 bytes
    // the pixels start at 54 + 1024 = 1078; at 24 bits they start at 54.
    const std::uint32_t offset = 54 + entries * 4;
    std::vector<std::uint8_t> out = {'B', 'M'};
    put32(out, static_cast<std::uint32_t>(offset + dataBytes));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, kWidth);
    // A positive height declares the bottom row first, which is why both BMP encoders walk y
    // downwards.
    put32(out, kHeight);
    put16(out, 1);
    put16(out, bits);
    put32(out, compression);
    put32(out, static_cast<std::uint32_t>(dataBytes));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, entries);
    put32(out, 0);
    for (int i = 0; i < entries; ++i) {
        put32(out, p.palette[i]);  // blue, green, red, 0
    }
    return out;
}

std::vector<std::uint8_t> encodeBmp(const BenchPictures& p, int bits) {
    // BMP rows are padded to a multiple of 4 bytes. At 24 bits a width of 640 gives 1920 and needs
    // no padding; 641 would give 1923, rounded up to 1924.
    const int rowBytes = (kWidth * bits / 8 + 3) & ~3;
    std::vector<std::uint8_t> data;
    for (int y = kHeight - 1; y >= 0; --y) {
        const std::uint8_t* row = p.indices.data() + y * kWidth;
        for (int x = 0; x < kWidth; ++x) {
            if (bits == 8) {
                data.push_back(row[x]);
            } else {
                const std::uint32_t c = p.palette[row[x]];
                data.push_back(static_cast<std::uint8_t>(c));
                data.push_back(static_cast<std::uint8_t>(c >> 8));
                data.push_back(static_cast<std::uint8_t>(c >> 16));
            }
        }
        data.resize(data.size() + rowBytes - kWidth * bits / 8, 0);
    }
    std::vector<std::uint8_t> out = bmpHeader(bits, 0, data.size(), p);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Turns each row into runs (count, value) and literal stretches. The row A A A B C D D becomes 3
// A, 1 B, 1 C, 2 D, then the end-of-line mark 0 0. Counts stop at 255 because they fill one byte.
std::vector<std::uint8_t> encodeRle8(const BenchPictures& p) {
    std::vector<std::uint8_t> data;
    for (int y = kHeight - 1; y >= 0; --y) {
        const std::uint8_t* row = p.indices.data() + y * kWidth;
        for (int x = 0; x < kWidth;) {
            int n = 1;
            while (x + n < kWidth && row[x + n] == row[x] && n < 255) {
                ++n;
            }
            if (n >= 2) {
                data.push_back(static_cast<std::uint8_t>(n));
                data.push_back(row[x]);
                x += n;
                continue;
            }
            // A literal stretch up to the next run of two.
            int m = 1;
            while (x + m < kWidth && m < 255 &&
                   !(x + m + 1 < kWidth && row[x + m] == row[x + m + 1])) {
                ++m;
            }
            // After a zero byte, the values 0, 1 and 2 are RLE8 escape codes and not lengths, so
            // one or two literals are written as runs of one.
            if (m < 3) {
                for (int i = 0; i < m; ++i) {
                    data.push_back(1);
                    data.push_back(row[x + i]);
                }
            } else {
                data.push_back(0);
                data.push_back(static_cast<std::uint8_t>(m));
                data.insert(data.end(), row + x, row + x + m);
                // Literal stretches must fill whole 16-bit words: three pixels are stored as 0 3 a
                // b c 0.
                if (m & 1) {
                    data.push_back(0);
                }
            }
            x += m;
        }
        data.push_back(0);
        data.push_back(0);
    }
    // The end-of-bitmap mark follows the last row's end-of-line mark.
    data.push_back(0);
    data.push_back(1);
    std::vector<std::uint8_t> out = bmpHeader(8, 1, data.size(), p);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::uint8_t> encodeJpeg(const BenchPictures& p) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(kWidth * kHeight * 3);
    for (std::uint8_t i : p.indices) {
        const std::uint32_t c = p.palette[i];
        rgb.push_back(static_cast<std::uint8_t>(c >> 16));
        rgb.push_back(static_cast<std::uint8_t>(c >> 8));
        rgb.push_back(static_cast<std::uint8_t>(c));
    }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, TurboJPEG allocates the output itself, so it is copied and
    // then released with tjFree. The pitch of 0 means rows packed without gaps.
    if (tjCompress2(handle, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90,
                    0) != 0) {
        throw std::runtime_error("tjCompress2 failed");
    }
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

BenchPictures make() {
    BenchPictures p;
    p.indices.resize(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Plasma bands in the top two thirds, a noisy strip below.
            int v;
            if (y < kHeight * 2 / 3) {
                const double t =
                    std::sin(x * 0.031) + std::sin(y * 0.023) + std::sin((x + y) * 0.017);
                // The three sines sum to between -3 and 3, so the value runs from 0 to 255 before
                // the mask.
                v = static_cast<int>((t + 3.0) * 42.5) & 0xFF;
            } else {
                // One step in x moves the value by 221 or 222 modulo 256, so neighbours in a row
                // are never equal and RLE8 finds no runs here. At y = 320, x = 0 gives 232 and x =
                // 1 gives 197.
                v = ((x * 7919 + y * 104729) >> 3) & 0xFF;
            }
            p.indices[y * kWidth + x] = static_cast<std::uint8_t>(v);
        }
    }
    for (int i = 0; i < 256; ++i) {
        // The sine keeps red and green within 1 to 255, so neither spills into the next byte. Blue
        // equals the index, which makes all 256 colours different.
        const auto r = static_cast<std::uint32_t>(128 + 127 * std::sin(i * 0.0245));
        const auto g = static_cast<std::uint32_t>(128 + 127 * std::sin(i * 0.049 + 1.0));
        const auto b = static_cast<std::uint32_t>(i);
        p.palette[i] = (r << 16) | (g << 8) | b;
    }
    p.pcx = encodePcx(p);
    p.gif = encodeGif(p);
    p.bmp24 = encodeBmp(p, 24);
    p.bmp8 = encodeBmp(p, 8);
    p.bmpRle8 = encodeRle8(p);
    p.jpeg = encodeJpeg(p);
    return p;
}

}  // namespace

// The first call does all the encoding; later calls return the same object, which lives until the
// program ends. Call it once before timing starts.
const BenchPictures& benchPictures() {
    static const BenchPictures pictures = make();
    return pictures;
}

}  // namespace halvane::bench
