#include "io/BmpDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PictureBytes.h"

namespace halvane {
namespace {

using test::PictureBytes;

// Colour-table entry i of the generated files, as 0x00RRGGBB.
std::uint32_t colour(int i) {
    return (static_cast<std::uint32_t>((0xF0 ^ i) & 0xFF) << 16) |
           (static_cast<std::uint32_t>((i * 3) & 0xFF) << 8) | static_cast<std::uint32_t>(i);
}

struct BmpFields {
    int width = 1;
    int height = 1;
    int bits = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint8_t> data;
    long fileSizeAdjust = 0;  // added to the true size in the file-size field
    const char* type = "BM";
    int tableEntries = -1;  // colour-table entries written (and colours used); -1: all
};

std::vector<std::uint8_t> makeBmp(const BmpFields& s) {
    const int entries = s.tableEntries >= 0 ? s.tableEntries : s.bits <= 8 ? 1 << s.bits : 0;
    const std::uint32_t offset = 54 + static_cast<std::uint32_t>(entries) * 4;
    const auto fileSize = static_cast<std::uint32_t>(offset + s.data.size() + s.fileSizeAdjust);
    PictureBytes b;
    b.text(s.type).u32(fileSize).u32(0).u32(offset).u32(40);
    b.u32(static_cast<std::uint32_t>(s.width)).u32(static_cast<std::uint32_t>(s.height));
    const auto coloursUsed = static_cast<std::uint32_t>(std::max(s.tableEntries, 0));
    b.u16(1).u16(s.bits).u32(s.compression).u32(0).u32(2835).u32(2835).u32(coloursUsed).u32(0);
    for (int i = 0; i < entries; ++i) {
        const std::uint32_t c = colour(i);
        b.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF).u8(0);
    }
    b.append(s.data);
    return b.vec();
}

std::vector<std::uint32_t> decode(const BmpFields& s) {
    TrueColourPicture picture;
    EXPECT_EQ(decodeBmp(makeBmp(s), picture), BmpStatus::ok);
    if (!picture.pixels) {
        return {};
    }
    EXPECT_EQ(picture.width, s.width);
    EXPECT_EQ(picture.height, s.height);
    return std::vector<std::uint32_t>(picture.pixels.get(),
                                      picture.pixels.get() + picture.pixelCount());
}

// Top row first, each index through the colour table; -1 is an unwritten pixel.
std::vector<std::uint32_t> indexed(const std::vector<int>& indices) {
    std::vector<std::uint32_t> out;
    for (int i : indices) {
        out.push_back(i < 0 ? 0u : colour(i));
    }
    return out;
}

TEST(BmpDecoder, TrueColourRowsAreBottomUpAndPadded) {
    BmpFields s;
    s.width = 3;
    s.height = 2;
    // Bottom row first: 9 bytes blue, green, red, then 3 padding bytes.
    s.data = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0xAA, 0xAA, 0xAA,
              10, 11, 12, 13, 14, 15, 16, 17, 18, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(decode(s), (std::vector<std::uint32_t>{0x0C0B0A, 0x0F0E0D, 0x121110, 0x030201,
                                                     0x060504, 0x090807}));

    // The row length comes from the file-size field: here 16 bytes a row.
    s.data = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0, 0, 0, 0, 0,
              10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(decode(s)[0], 0x0C0B0Au);
}

TEST(BmpDecoder, IndexedRowsLookUpTheColourTable) {
    struct Case {
        int bits;
        std::vector<std::uint8_t> data;  // bottom row, then top row, each padded to 4 bytes
        std::vector<int> expected;       // top row first
    };
    const std::vector<Case> cases = {
        {1, {0b10110000, 0, 0, 0, 0b01001000, 0, 0, 0}, {0, 1, 0, 0, 1, 1, 0, 1, 1, 0}},
        {4, {0x12, 0x34, 0x50, 0, 0xFE, 0xDC, 0xB0, 0}, {15, 14, 13, 12, 11, 1, 2, 3, 4, 5}},
        {8, {1, 2, 3, 4, 250, 0, 0, 0, 9, 8, 7, 6, 5, 0, 0, 0}, {9, 8, 7, 6, 5, 1, 2, 3, 4, 250}},
    };
    for (const Case& c : cases) {
        BmpFields s;
        s.width = 5;
        s.height = 2;
        s.bits = c.bits;
        s.data = c.data;
        EXPECT_EQ(decode(s), indexed(c.expected)) << c.bits << " bits";
    }
}

// Writers list only the colours a picture uses. The nominal table is read
// as far as the file goes, so a small file whose table is short still loads.
TEST(BmpDecoder, ShortColourTableOfASmallFile) {
    const struct Case {
        int bits;
        int width;
        std::vector<std::uint8_t> data;
        std::vector<int> expected;
    } cases[] = {
        {8, 2, {1, 0, 0, 0, 0, 1, 0, 0}, {0, 1, 1, 0}},
        {4, 3, {0x10, 0x10, 0, 0, 0x01, 0x00, 0, 0}, {0, 1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        BmpFields s;
        s.width = c.width;
        s.height = 2;
        s.bits = c.bits;
        s.tableEntries = 2;
        s.data = c.data;
        EXPECT_EQ(decode(s), indexed(c.expected)) << c.bits << " bits";
    }
}

TEST(BmpDecoder, Rle8RunsLiteralsEscapesAndClipping) {
    BmpFields s;
    s.width = 4;
    s.height = 3;
    s.bits = 8;
    s.compression = 1;
    s.data = {3, 7,              // bottom row: 7 7 7
              0, 0,              // end of line
              0, 3, 1, 2, 3, 0,  // three literals and a padding byte
              1, 4,              // one more pixel
              0, 0,              // end of line
              0, 2, 1, 0,        // delta: one right
              5, 9,              // five pixels, the last two outside the picture
              0, 2, 0, 5,        // delta: five up, off the top
              2, 8,              // not stored
              0, 1,              // end of bitmap
              3, 3};             // ignored
    EXPECT_EQ(decode(s), indexed({-1, 9, 9, 9, 1, 2, 3, 4, 7, 7, 7, -1}));

    // The end of the file ends the picture, even inside a literal.
    s.data = {2, 5, 0, 0, 0, 4, 6, 6};
    EXPECT_EQ(decode(s), indexed({-1, -1, -1, -1, 6, 6, -1, -1, 5, 5, -1, -1}));
}

TEST(BmpDecoder, Rle4AlternatesNibbles) {
    BmpFields s;
    s.width = 8;
    s.height = 2;
    s.bits = 4;
    s.compression = 2;
    s.data = {0, 3,    0x12, 0x30,              // literal 1 2 3 in two bytes
              5, 0x12,                          // 1 2 1 2 1
              0, 0,                             // end of line
              0, 5,    0x45, 0x67, 0x80, 0x00,  // literal 4 5 6 7 8, padded to four bytes
              3, 0xAB,                          // A B A
              0, 1};
    EXPECT_EQ(decode(s), indexed({4, 5, 6, 7, 8, 10, 11, 10, 1, 2, 3, 1, 2, 1, 2, 1}));
}

TEST(BmpDecoder, RejectsBadFiles) {
    BmpFields good;
    good.width = 2;
    good.height = 2;
    good.data = std::vector<std::uint8_t>(16, 0x33);
    TrueColourPicture picture;
    ASSERT_EQ(decodeBmp(makeBmp(good), picture), BmpStatus::ok);

    struct Case {
        const char* what;
        BmpFields fields;
        BmpStatus expected;
    };
    std::vector<Case> cases;
    auto with = [&](auto change) {
        BmpFields s = good;
        change(s);
        return s;
    };
    cases.push_back(
        {"type XY", with([](BmpFields& s) { s.type = "XY"; }), BmpStatus::unsupportedFormat});
    cases.push_back({"type BA", with([](BmpFields& s) { s.type = "BA"; }), BmpStatus::ok});
    for (int bits : {0, 2, 16, 32}) {
        cases.push_back({"bit count", with([&](BmpFields& s) { s.bits = bits; }),
                         BmpStatus::unsupportedBitCount});
    }
    cases.push_back({"width 0", with([](BmpFields& s) { s.width = 0; }), BmpStatus::badFile});
    cases.push_back({"height 0", with([](BmpFields& s) { s.height = 0; }), BmpStatus::badFile});
    cases.push_back(
        {"negative height", with([](BmpFields& s) { s.height = -2; }), BmpStatus::badFile});
    cases.push_back(
        {"negative width", with([](BmpFields& s) { s.width = -2; }), BmpStatus::badFile});
    cases.push_back({"too wide", with([](BmpFields& s) { s.width = 20000; }), BmpStatus::badFile});
    cases.push_back({"size field promising more rows than the file holds",
                     with([](BmpFields& s) { s.fileSizeAdjust = 64; }), BmpStatus::badFile});
    cases.push_back({"size field leaving rows shorter than their pixels",
                     with([](BmpFields& s) { s.fileSizeAdjust = -10; }), BmpStatus::badFile});
    cases.push_back({"size field below the data offset",
                     with([](BmpFields& s) { s.fileSizeAdjust = -100; }), BmpStatus::badFile});
    cases.push_back({"pixels cut", with([](BmpFields& s) {
                         s.data.resize(10);
                         s.fileSizeAdjust = 6;
                     }),
                     BmpStatus::badFile});
    cases.push_back({"huge rows", with([](BmpFields& s) {
                         s.width = 16384;
                         s.height = 16384;
                     }),
                     BmpStatus::badFile});
    for (const Case& c : cases) {
        TrueColourPicture p;
        EXPECT_EQ(decodeBmp(makeBmp(c.fields), p), c.expected) << c.what;
    }

    // Truncated headers and colour tables.
    const std::vector<std::uint8_t> file = makeBmp(with([](BmpFields& s) {
        s.bits = 8;
        s.data.resize(4);
    }));
    for (std::size_t n : {0, 1, 2, 53, 54, 54 + 1000}) {
        TrueColourPicture p;
        EXPECT_EQ(decodeBmp(std::span(file).first(n), p), BmpStatus::badFile) << n << " bytes";
    }
    // The data offset past the end of the file.
    std::vector<std::uint8_t> offset = makeBmp(good);
    offset[10] = 0xFF;
    offset[11] = 0xFF;
    EXPECT_EQ(decodeBmp(offset, picture), BmpStatus::badFile);
}

}  // namespace
}  // namespace halvane
