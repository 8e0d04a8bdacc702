/*
 * Builds a whole PNG file in memory and hands it to fwrite in one call. The constructor sizes two
 * buffers for one picture size; write() unpacks the pixels into the first, compresses that into
 * the second, and frames each chunk once its data is in place. Both buffers are overwritten by
 * each call, so calls on one object must not overlap.
 */
#include "FastPngWriter.h"

#include <libdeflate.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace halvane::render {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data
constexpr std::size_t kHeaderBytes = 13;

// PNG stores its integers high byte first: 800 (0x320) becomes 00 00 03 20.
void putBigEndian32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Frames the `length` data bytes already at `chunk` + 8 as a chunk of `type`.
void finishChunk(std::uint8_t* chunk, const char* type, std::size_t length) {
    // Counts the data alone, without type and CRC, so IEND gets 0.
    putBigEndian32(chunk, static_cast<std::uint32_t>(length));
    std::memcpy(chunk + 4, type, 4);
    // The CRC covers the type and the data.
    putBigEndian32(chunk + 8 + length, libdeflate_crc32(0, chunk + 4, 4 + length));
}

}  // namespace

FastPngWriter::FastPngWriter(int width, int height, int level)
    : width_(width),
      height_(height),
      compressor_(libdeflate_alloc_compressor(level)),
      rows_(static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 3)) {
    // A failed allocation gives a bound of 0; write() tests the pointer before it touches the
    // stream.
    const std::size_t bound =
        compressor_ != nullptr ? libdeflate_zlib_compress_bound(compressor_, rows_.size()) : 0;
    stream_.resize(sizeof kSignature + 3 * kChunkFrame + kHeaderBytes + bound);
}

FastPngWriter::~FastPngWriter() {
    libdeflate_free_compressor(compressor_);
}

std::string FastPngWriter::write(const std::string& fileName, const std::uint32_t* pixels) {
    if (compressor_ == nullptr) {
        return "out of memory";
    }
    std::uint8_t* row = rows_.data();
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* source = pixels + static_cast<std::size_t>(y) * width_;
        *row++ = 0;  // no filter
        // 0x00RRGGBB -> R, G, B bytes.
        for (int x = 0; x < width_; ++x, row += 3) {
            const std::uint32_t p = source[x];
            row[0] = static_cast<std::uint8_t>(p >> 16);
            row[1] = static_cast<std::uint8_t>(p >> 8);
            row[2] = static_cast<std::uint8_t>(p);
        }
    }

    std::uint8_t* out = stream_.data();
    std::memcpy(out, kSignature, sizeof kSignature);
    std::uint8_t* header = out + sizeof kSignature;
    // The data starts 8 bytes into the chunk, after the length and type that finishChunk fills in.
    putBigEndian32(header + 8, static_cast<std::uint32_t>(width_));
    putBigEndian32(header + 12, static_cast<std::uint32_t>(height_));
    const std::uint8_t rest[5] = {8, 2, 0, 0, 0};  // 8-bit RGB, deflate, no filters, no interlace
    std::memcpy(header + 16, rest, sizeof rest);
    finishChunk(header, "IHDR", kHeaderBytes);

    // 8 signature bytes plus 25 for the IHDR chunk put this at offset 33.
    std::uint8_t* data = header + kChunkFrame + kHeaderBytes;
    const std::size_t room = stream_.size() - (data + 8 - out) - 2 * kChunkFrame;
    const std::size_t compressed =
        libdeflate_zlib_compress(compressor_, rows_.data(), rows_.size(), data + 8, room);
    // libdeflate returns 0 when the output does not fit the room given.
    if (compressed == 0) {
        return "compression failed";
    }
    finishChunk(data, "IDAT", compressed);
    std::uint8_t* end = data + kChunkFrame + compressed;
    finishChunk(end, "IEND", 0);
    const std::size_t total = static_cast<std::size_t>(end + kChunkFrame - out);

    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    const bool written = std::fwrite(out, 1, total, file) == total;
    // Kept because fclose may overwrite errno.
    const int writeError = errno;
    // fclose is evaluated first, so the file is closed even after a short write. It also flushes,
    // so a full disk may show up only here.
    if (std::fclose(file) != 0 || !written) {
        return std::strerror(written ? errno : writeError);
    }
    return "";
}

}  // namespace halvane::render
