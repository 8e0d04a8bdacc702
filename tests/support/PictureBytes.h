/*
 * Builds picture files in memory, so a test decides every byte of them. PictureBytes appends
 * values in call order and returns itself for chaining, and subBlocks cuts data into
 * length-prefixed pieces. uncompressedGif uses both to write a complete GIF whose pixels are plain
 * literal codes.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace halvane::test {

// Byte builder for hand-made picture files.
class PictureBytes {
public:
    // Keeps only the low eight bits: u8(0x1FF) stores 0xFF.
    PictureBytes& u8(int v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Low byte first, as u32 also does by sending its low half first: u32(0x11223344) appends 44
    // 33 22 11.
    PictureBytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    PictureBytes& u32(std::uint32_t v) {
        return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16));
    }
    PictureBytes& text(const std::string& s) {
        for (char c : s) {
            u8(static_cast<unsigned char>(c));
        }
        return *this;
    }
    PictureBytes& bytes(std::initializer_list<int> list) {
        for (int v : list) {
            u8(v);
        }
        return *this;
    }
    PictureBytes& repeat(int v, std::size_t n) {
        bytes_.insert(bytes_.end(), n, static_cast<std::uint8_t>(v));
        return *this;
    }
    PictureBytes& append(std::span<const std::uint8_t> more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }

    std::size_t size() const { return bytes_.size(); }
    std::vector<std::uint8_t>& vec() { return bytes_; }
    // A view of the builder's own storage; appending more bytes can invalidate it.
    std::span<const std::uint8_t> span() const { return bytes_; }
    std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Splits data into GIF sub-blocks of at most `blockSize` bytes and a zero terminator.
inline std::vector<std::uint8_t> subBlocks(const std::vector<std::uint8_t>& data,
                                           std::size_t blockSize = 255, bool terminate = true) {
    std::vector<std::uint8_t> out;
    // blockSize must be 1 to 255: the length has to fit one byte, and 0 would never advance. 600
    // bytes at the default size become blocks of 255, 255 and 90; empty data gives only the
    // terminator, if one is asked for.
    for (std::size_t i = 0; i < data.size(); i += blockSize) {
        const std::size_t n = std::min(blockSize, data.size() - i);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<long>(i),
                   data.begin() + static_cast<long>(i + n));
    }
    if (terminate) {
        out.push_back(0);
    }
    return out;
}

}  // namespace halvane::test

namespace halvane::test {

// A GIF89a whose indices are all stored as 9-bit literal codes (code size 8,
// a clear code every 200 indices so the width never grows), with a 256-entry
// global table whose entry i is `palette(i)` (0x00RRGGBB).
template <typename PaletteFn>
std::vector<std::uint8_t> uncompressedGif(int screenW, int screenH, int imageW, int imageH,
                                          const std::vector<std::uint8_t>& indices,
                                          PaletteFn palette) {
    PictureBytes b;
    // 0xF7 announces a global table of 256 entries; the two zeros are the background index and the
    // aspect ratio.
    b.text("GIF89a").u16(screenW).u16(screenH).u8(0xF7).u8(0).u8(0);
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = palette(i);
        b.u8((c >> 16) & 0xFF).u8((c >> 8) & 0xFF).u8(c & 0xFF);
    }
    // The image sits at 0,0 without a local table or interlacing. Minimum code size 8 makes 256
    // the clear code, 257 the end code and 9 bits the first code width.
    b.u8(0x2C).u16(0).u16(0).u16(imageW).u16(imageH).u8(0).u8(8);
    std::vector<std::uint8_t> data;
    std::uint64_t acc = 0;
    int bits = 0;
    // Packs codes from the lowest bit up. put(256) emits 0x00 and keeps one bit, a 1; put(5) then
    // makes 1 + (5 << 1) = 11, emits 0x0B and keeps two bits.
    auto put = [&](int code) {
        acc |= static_cast<std::uint64_t>(code) << bits;
        bits += 9;
        while (bits >= 8) {
            data.push_back(static_cast<std::uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Also true at i = 0, so the data opens with a clear code. A decoder adds at most one
        // entry per code from 258 on, so 200 codes stay well below 512, where codes would widen to
        // 10 bits.
        if (i % 200 == 0) {
            put(256);
        }
        put(indices[i]);
    }
    put(257);
    // The last partial byte goes out with zeros in its unused high bits.
    if (bits > 0) {
        data.push_back(static_cast<std::uint8_t>(acc));
    }
    b.append(subBlocks(data));
    b.u8(0x3B);
    return b.vec();
}

}  // namespace halvane::test
