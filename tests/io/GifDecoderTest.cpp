/*
 * Checks the GIF decoder against files built in memory. A test lists LZW codes with their bit
 * widths, pack turns them into bytes, subBlocks cuts these into GIF data blocks, and makeGif wraps
 * them in a header, colour tables and an image descriptor. The widths are written out by hand or
 * by a loop that follows the table's growth, so they must agree with the width the decoder has
 * reached at each code. Results are compared as palette indices, and guard bytes behind some
 * buffers show where writing stopped.
 */
#include "io/GifDecoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "PictureBytes.h"

namespace halvane {
namespace {

using test::PictureBytes;
using test::subBlocks;
using Codes = std::vector<std::pair<int, int>>;

// Packs codes from the lowest bit up, as GIF stores them. The codes 4, 1, 2 of 3 bits each give 4
// + (1 << 3) + (2 << 6) = 0x8C in the first byte, and the ninth bit goes into a second byte, 0x00.
std::vector<std::uint8_t> pack(const Codes& codes) {
    std::vector<std::uint8_t> out;
    std::uint64_t acc = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
        acc |= static_cast<std::uint64_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(static_cast<std::uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    // The last bits go out in a byte padded with zeros at the top, otherwise the final code could
    // be cut short.
    if (bits > 0) {
        out.push_back(static_cast<std::uint8_t>(acc));
    }
    return out;
}

// The defaults describe a 4 x 1 picture with a global table and no local one. Screen and image
// sizes are separate because the two may differ in a file, so a test that changes the picture size
// usually sets both.
struct GifFields {
    int screenW = 4;
    int screenH = 1;
    int imageW = 4;
    int imageH = 1;
    int globalFlags = 0x87;  // a 256-entry table
    int imageFlags = 0;
    int minCodeSize = 2;
    std::vector<std::uint8_t> data;  // sub-blocks, terminator included
    bool trailer = true;
};

// Palette entry i of the generated tables is (i, 255 - i, i ^ 0x55).
void table(PictureBytes& b, int entries, int salt = 0) {
    // The salt changes only the red byte, which is enough to tell two tables apart: entry 1 has
    // red 1 in the global table and 8 in a local one made with salt 7.
    for (int i = 0; i < entries; ++i) {
        b.u8((i + salt) & 0xFF).u8(255 - i).u8(i ^ 0x55);
    }
}

std::vector<std::uint8_t> makeGif(const GifFields& s) {
    PictureBytes b;
    b.text("GIF89a").u16(s.screenW).u16(s.screenH).u8(s.globalFlags).u8(0).u8(0);
    if (s.globalFlags & 0x80) {
        // The low three flag bits give the table size as a power of two: 7 gives 2 << 7 = 256
        // entries, 3 gives 16.
        table(b, 2 << (s.globalFlags & 7));
    }
    // A graphic control extension before the image.
    b.bytes({0x21, 0xF9, 4, 0, 0, 0, 0, 0});
    b.u8(0x2C).u16(0).u16(0).u16(s.imageW).u16(s.imageH).u8(s.imageFlags);
    if (s.imageFlags & 0x80) {
        table(b, 2 << (s.imageFlags & 7), 7);
    }
    b.u8(s.minCodeSize);
    b.append(s.data);
    if (s.trailer) {
        b.u8(0x3B);
    }
    return b.vec();
}

std::vector<std::uint8_t> decodeIndices(const std::vector<std::uint8_t>& file) {
    IndexedPicture picture;
    EXPECT_TRUE(decodeGif(file, picture));
    // The failed expectation above does not stop the function, so a picture without pixels returns
    // an empty vector, and the caller's comparison fails instead of reading through null.
    if (!picture.pixels) {
        return {};
    }
    return std::vector<std::uint8_t>(picture.pixels.get(),
                                     picture.pixels.get() + picture.pixelCount());
}

// Minimum code size 2: clear 4, end 5, first free code 6, codes start at 3 bits.
TEST(GifDecoder, LzwCodeTableRules) {
    struct Case {
        const char* what;
        Codes codes;
        std::vector<std::uint8_t> expected;
    };
    // In the first case, 1 and 2 are literals, and reading 2 adds entry 6 = (1, 2). Code 6 writes
    // 1, 2 and adds entry 7, so the next free code is 8 and codes grow to 4 bits. Code 8 is not in
    // the table yet: it stands for the previous string plus its own first index, 1, 2, 1. The
    // output is 1, 2, 1, 2, 1, 2, 1.
    const std::vector<Case> cases = {
        {"code equal to the next free code, width growing to 4 bits",
         {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {8, 4}, {5, 4}},
         {1, 2, 1, 2, 1, 2, 1}},
        {"code beyond the next free code, previous code then 0",
         {{4, 3}, {1, 3}, {7, 3}, {2, 3}, {7, 4}, {5, 4}},
         {1, 1, 1, 2, 0, 2}},
        {"repeated clears, then a first code above the clear code is index 0",
         {{4, 3}, {4, 3}, {4, 3}, {6, 3}, {1, 3}, {6, 3}, {5, 4}},
         {0, 1, 0, 1}},
        {"a clear in mid-stream resets the width and table",
         {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {4, 4}, {3, 3}, {3, 3}, {6, 3}, {5, 4}},
         {1, 2, 1, 2, 3, 3, 3, 3}},
        {"the end code leaves the rest of the image at index 0",
         {{4, 3}, {3, 3}, {5, 3}, {1, 3}},
         {3, 0, 0, 0, 0, 0, 0, 0}},
        {"data without a clear code starts as after one",
         {{2, 3}, {2, 3}, {6, 3}, {5, 4}},
         {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        GifFields fields;
        // One row exactly as wide as the expected output, so a missing index shows up as a
        // trailing 0.
        fields.imageW = fields.screenW = static_cast<int>(c.expected.size());
        fields.data = subBlocks(pack(c.codes));
        EXPECT_EQ(decodeIndices(makeGif(fields)), c.expected) << c.what;
    }
}

TEST(GifDecoder, CodesCrossSubBlocksAndDataMayEndEarly) {
    const Codes codes = {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {8, 4}, {5, 4}};
    GifFields fields;
    fields.imageW = fields.screenW = 7;
    // Blocks of one byte each, so that a code lying across two bytes also lies across two blocks,
    // with a length byte between its halves.
    fields.data = subBlocks(pack(codes), 1);
    EXPECT_EQ(decodeIndices(makeGif(fields)), (std::vector<std::uint8_t>{1, 2, 1, 2, 1, 2, 1}));

    // No end code: the zero-length sub-block, or the end of the file, ends the data.
    const Codes unfinished = {{4, 3}, {1, 3}, {2, 3}};
    fields.data = subBlocks(pack(unfinished));
    EXPECT_EQ(decodeIndices(makeGif(fields)), (std::vector<std::uint8_t>{1, 2, 0, 0, 0, 0, 0}));
    // Neither a terminator nor a trailer is written here, so the file stops right after the last
    // data byte.
    fields.data = subBlocks(pack(unfinished), 255, false);
    fields.trailer = false;
    EXPECT_EQ(decodeIndices(makeGif(fields)), (std::vector<std::uint8_t>{1, 2, 0, 0, 0, 0, 0}));
    // A sub-block whose length runs past the end of the file.
    std::vector<std::uint8_t> file = makeGif(fields);
    // The three codes take 9 bits, so two data bytes end the file and the third byte from the end
    // is their length byte. It now promises 200 bytes where 2 are left.
    file[file.size() - 3] = 200;
    IndexedPicture picture;
    EXPECT_TRUE(decodeGif(file, picture));
}

TEST(GifDecoder, FullTableStopsGrowingAtTwelveBits) {
    Codes codes = {{4, 3}, {1, 3}};
    int nextFree = 6;
    int width = 3;
    // The first 4090 codes of the loop fill the entries 6 to 4095, one entry each. The 20 after
    // them add nothing.
    for (int i = 0; i < 4090 + 20; ++i) {  // 20 codes after the table is full
        codes.push_back({1, width});
        // Follows the decoder's table: each code after the first adds an entry, and the width
        // grows once the next free code no longer fits. When entry 7 is added, the next free code
        // is 8 = 1 << 3, so the code after it has 4 bits. At 12 bits the width stays.
        if (nextFree < 4096) {
            ++nextFree;
            if (nextFree == (1 << width) && width < 12) {
                ++width;
            }
        }
    }
    codes.push_back({3, 12});
    codes.push_back({4095, 12});  // the last entry: two ones
    codes.push_back({5, 12});
    GifFields fields;
    // The loop writes 4110 ones and the first literal one more. Then come a single 3 and the two
    // ones of entry 4095, 4114 pixels in all.
    fields.imageW = fields.screenW = 4110 + 1 + 1 + 2;
    fields.data = subBlocks(pack(codes));
    std::vector<std::uint8_t> expected(4111, 1);
    expected.push_back(3);
    expected.push_back(1);
    expected.push_back(1);
    EXPECT_EQ(decodeIndices(makeGif(fields)), expected);
}

TEST(GifDecoder, WritesImageWidthRowsFromTheStartOfTheBuffer) {
    const Codes codes = {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}};
    GifFields fields;
    fields.screenW = 4;
    fields.screenH = 2;
    fields.imageW = 2;
    fields.imageH = 2;
    fields.data = subBlocks(pack(codes));
    const std::vector<std::uint8_t> file = makeGif(fields);

    // The buffer has the size of the 4 x 2 screen, but the image is only 2 x 2. Its rows lie
    // directly one after the other instead of at the screen's width, and the four bytes after them
    // stay untouched.
    std::vector<std::uint8_t> buffer(8, 0xEE);
    std::uint32_t palette[256] = {};
    ASSERT_TRUE(decodeGif(file, buffer.data(), buffer.size(), palette));
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0, 1, 2, 3, 0xEE, 0xEE, 0xEE, 0xEE}));

    // An image larger than the buffer stops at its end.
    fields.imageW = 4;
    fields.imageH = 4;
    std::vector<std::uint8_t> small(3 + 4, 0xEE);
    // The capacity passed is 3 although the vector holds 7 bytes; the other four are guards.
    // Reaching the end of the buffer still counts as success.
    ASSERT_TRUE(decodeGif(makeGif(fields), small.data(), 3, palette));
    EXPECT_EQ(small, (std::vector<std::uint8_t>{0, 1, 2, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(GifDecoder, CodesThatNeverReachTheEndCodeStopAtThePixelCount) {
    // 4 x 4 pixels into a buffer with guard bytes after them; each stream
    // holds far more than 16 pixels and no end code.
    struct Case {
        const char* what;
        Codes codes;
        std::vector<std::uint8_t> expected;
    };
    Codes literals;                    // a clear and a literal 3, over and over
    Codes growing = {{4, 3}, {1, 3}};  // 1, then strings of ones ever longer
    Codes clears;
    for (int i = 0; i < 20000; ++i) {
        // The clear before each literal keeps the table from growing, so the codes stay at 3 bits
        // throughout.
        literals.insert(literals.end(), {{4, 3}, {3, 3}});
        clears.push_back({4, 3});
    }
    // Each code equals the next free one, so each string is one index longer than the last. The
    // lengths 1, 2, 3, 4, 5 add up to 15, and the sixth string, 6 long, crosses the end of the 16
    // pixels in the middle of its output.
    for (int code = 6, width = 3; code < 4096; ++code) {
        growing.push_back({code, width});
        if (code + 1 == (1 << width) && width < 12) {
            ++width;
        }
    }
    const std::vector<Case> cases = {
        {"clear and literal pairs", literals, std::vector<std::uint8_t>(16, 3)},
        {"strings longer than the picture", growing, std::vector<std::uint8_t>(16, 1)},
        {"clear codes only", clears, std::vector<std::uint8_t>(16, 0)},
    };
    for (const Case& c : cases) {
        GifFields fields;
        fields.screenW = fields.imageW = 4;
        fields.screenH = fields.imageH = 4;
        fields.data = subBlocks(pack(c.codes));
        std::vector<std::uint8_t> buffer(16 + 64, 0xEE);
        std::uint32_t palette[256] = {};
        // Only the first 16 bytes are offered to the decoder. The 64 behind them are compared
        // separately, so that an overrun is reported as such and not as a wrong pixel.
        ASSERT_TRUE(decodeGif(makeGif(fields), buffer.data(), 16, palette)) << c.what;
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 16), c.expected)
            << c.what;
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 16, buffer.end()),
                  std::vector<std::uint8_t>(64, 0xEE))
            << c.what << ": written past the picture";
    }
}

TEST(GifDecoder, ColourTablesAndInterlace) {
    // The stored rows of a 1 x 4 interlaced image are picture rows 0, 2, 1, 3
    // (passes: every 8th row from 0, from 4, every 4th from 2, every 2nd from 1).
    const Codes codes = {{4, 3}, {3, 3}, {2, 3}, {1, 3}, {0, 4}, {5, 4}};
    // With a width of 1, each code is a row of its own. The stored rows 3, 2, 1, 0 go to picture
    // rows 0, 2, 1, 3, so from top to bottom the picture reads 3, 1, 2, 0.
    GifFields fields;
    fields.screenW = fields.imageW = 1;
    fields.screenH = fields.imageH = 4;
    fields.imageFlags = 0x40;
    fields.data = subBlocks(pack(codes));
    IndexedPicture picture;
    ASSERT_TRUE(decodeGif(makeGif(fields), picture));
    EXPECT_EQ(std::vector<std::uint8_t>(picture.pixels.get(), picture.pixels.get() + 4),
              (std::vector<std::uint8_t>{3, 1, 2, 0}));
    // Global table: red, green, blue bytes to 0x00RRGGBB.
    EXPECT_EQ(picture.palette[1], 0x01FE54u);
    // Entry 255 is (255, 0, 255 ^ 0x55), which is FF 00 AA.
    EXPECT_EQ(picture.palette[255], 0xFF00AAu);

    // A local table replaces the global one.
    fields.imageFlags = 0x87;
    ASSERT_TRUE(decodeGif(makeGif(fields), picture));
    EXPECT_EQ(picture.palette[1], 0x08FE54u);

    // A table has the size its flags give; the rest of the palette is 0.
    fields.imageFlags = 0;
    // The same picture object is decoded into again. Entries 16 and up were filled by the
    // 256-entry table before, so the 0 expected at 16 shows that old colours do not remain.
    fields.globalFlags = 0x83;
    ASSERT_TRUE(decodeGif(makeGif(fields), picture));
    EXPECT_EQ(picture.palette[15], 0x0FF05Au);
    EXPECT_EQ(picture.palette[16], 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(picture.pixels.get(), picture.pixels.get() + 4),
              (std::vector<std::uint8_t>{3, 2, 1, 0}));
}

TEST(GifDecoder, RejectsBadFiles) {
    GifFields good;
    good.data = subBlocks(pack({{4, 3}, {1, 3}, {5, 3}}));
    const std::vector<std::uint8_t> valid = makeGif(good);
    IndexedPicture picture;
    ASSERT_TRUE(decodeGif(valid, picture));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    std::vector<Case> cases;
    // The cut points add up the parts makeGif writes: 13 bytes of signature and screen descriptor,
    // 256 * 3 = 768 of global table, 8 of extension and 10 of image descriptor. Changing that
    // layout moves all the cuts below.
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(valid.begin(), valid.begin() + n);
    };
    cases.push_back({"empty", {}});
    cases.push_back({"no signature", [&] {
                         auto f = valid;
                         f[0] = 'X';
                         return f;
                     }()});
    cases.push_back({"screen descriptor cut", cut(10)});
    cases.push_back({"global table cut", cut(13 + 700)});
    cases.push_back({"inside the extension", cut(13 + 768 + 4)});
    cases.push_back({"image descriptor cut", cut(13 + 768 + 8 + 5)});
    cases.push_back({"no code size", cut(13 + 768 + 8 + 10)});
    {
        PictureBytes b;
        // The flags byte is 0, so no colour table follows and the trailer comes straight after the
        // 13 header bytes.
        b.text("GIF87a").u16(4).u16(1).u8(0).u8(0).u8(0).u8(0x3B);
        cases.push_back({"trailer before any image", b.vec()});
    }
    // The values just outside both ends of the range, 1 and 12, and one further on each side.
    for (int size : {0, 1, 12, 13}) {
        GifFields s = good;
        s.minCodeSize = size;
        cases.push_back({"code size outside 2-11", makeGif(s)});
    }
    for (const Case& c : cases) {
        IndexedPicture p;
        EXPECT_FALSE(decodeGif(c.file, p)) << c.what;
    }

    int w = 0;
    int h = 0;
    // The size reported is that of the screen descriptor; the calls below change only the screen
    // fields and leave the image at 4 x 1.
    EXPECT_TRUE(gifSize(valid, w, h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 1);
    GifFields empty = good;
    empty.screenW = 0;
    EXPECT_FALSE(gifSize(makeGif(empty), w, h));
    GifFields huge = good;
    huge.screenW = 40000;
    EXPECT_FALSE(gifSize(makeGif(huge), w, h));
    EXPECT_FALSE(decodeGif(makeGif(huge), picture));
}

}  // namespace
}  // namespace halvane
