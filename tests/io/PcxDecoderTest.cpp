#include "io/PcxDecoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "PictureBytes.h"
#include "io/PcxRuns.h"

namespace halvane {
namespace {

using test::PictureBytes;

// A PCX header for the window (xMin, yMin) - (xMax, yMax), then `data`, the
// marker and a palette whose entry i is (i, i ^ 0xFF, 0x40).
std::vector<std::uint8_t> makePcx(int xMin, int yMin, int xMax, int yMax,
                                  const std::vector<std::uint8_t>& data, int bitsPerPixel = 8,
                                  bool withPalette = true) {
    PictureBytes b;
    b.u8(10).u8(5).u8(1).u8(bitsPerPixel).u16(xMin).u16(yMin).u16(xMax).u16(yMax);
    b.repeat(0, 128 - b.size());
    b.append(data);
    if (withPalette) {
        b.u8(12);
        for (int i = 0; i < 256; ++i) {
            b.u8(i).u8(i ^ 0xFF).u8(0x40);
        }
    }
    return b.vec();
}

// Encodes the picture as one stream of runs of up to 63 (any byte with both
// top bits set as a run of one), so that runs cross row ends: writers of
// whole files encode line by line, and the decoder must take both.
std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t n = 1;
        while (i + n < pixels.size() && pixels[i + n] == pixels[i] && n < 63) {
            ++n;
        }
        if (n > 1 || (pixels[i] & 0xC0) == 0xC0) {
            out.push_back(static_cast<std::uint8_t>(0xC0 | n));
        }
        out.push_back(pixels[i]);
        i += n;
    }
    return out;
}

TEST(PcxDecoder, DecodesRunsLiteralsAndPalette) {
    // 320 x 200: rows of varied runs and literals, runs crossing row ends.
    std::vector<std::uint8_t> pixels(320 * 200);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>((i / 7) % 5 == 0 ? i * 13 : (i / 90) * 3);
    }
    IndexedPicture picture;
    ASSERT_TRUE(decodePcx(makePcx(0, 0, 319, 199, encode(pixels)), picture));
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    EXPECT_EQ(std::vector<std::uint8_t>(picture.pixels.get(), picture.pixels.get() + pixels.size()),
              pixels);
    EXPECT_EQ(picture.palette[0], 0x00FF40u);
    EXPECT_EQ(picture.palette[0x12], 0x12ED40u);

    // The window need not start at 0; width is xMax - xMin + 1.
    ASSERT_TRUE(decodePcx(makePcx(10, 20, 12, 21, {1, 2, 3, 4, 5, 6}), picture));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
}

TEST(PcxDecoder, RunStopsAtTheEndOfThePicture) {
    // 2 x 2: a literal, then a run of 63 that only has room for three.
    IndexedPicture picture;
    ASSERT_TRUE(decodePcx(makePcx(0, 0, 1, 1, {7, 0xFF, 9}), picture));
    EXPECT_EQ(std::vector<std::uint8_t>(picture.pixels.get(), picture.pixels.get() + 4),
              (std::vector<std::uint8_t>{7, 9, 9, 9}));
    // The palette follows the run bytes directly.
    EXPECT_EQ(picture.palette[1], 0x01FE40u);
    // A run of zero writes nothing.
    ASSERT_TRUE(decodePcx(makePcx(0, 0, 1, 0, {0xC0, 5, 1, 2}), picture));
    EXPECT_EQ(picture.pixels[0], 1);
    EXPECT_EQ(picture.pixels[1], 2);
}

TEST(PcxDecoder, RunsCrossingTheEndStopAtTheLastPixel) {
    // `start` literal pixels, a run of `run` copies of 0x2A, then a run of
    // three 0x11, decoded into `count` pixels followed by guard bytes.
    struct Case {
        std::size_t count;
        std::size_t start;
        int run;
    };
    const Case cases[] = {
        {100, 90, 20},  // past the end by less than the whole count
        {100, 99, 63},  // one pixel left
        {100, 37, 63},  // ends exactly at the last pixel
        {100, 36, 63},  // the last run written by whole 16-byte stores, then one pixel
        {200, 150, 63}, {4, 1, 63},
    };
    constexpr std::size_t kGuard = 80;
    constexpr std::uint8_t kGuardByte = 0xA5;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> data;
        for (std::size_t i = 0; i < c.start; ++i) {
            data.push_back(static_cast<std::uint8_t>(i & 0x3F));
        }
        data.push_back(static_cast<std::uint8_t>(0xC0 | c.run));
        data.push_back(0x2A);
        const std::size_t runEnd = data.size();
        data.insert(data.end(), {0xC3, 0x11});
        std::vector<std::uint8_t> out(c.count + kGuard, kGuardByte);
        const std::uint8_t* cursor = data.data();
        ASSERT_TRUE(decodePcxRuns(cursor, data.data() + data.size(), out.data(), c.count))
            << c.count << " " << c.start;
        const std::size_t used = static_cast<std::size_t>(cursor - data.data());
        const std::size_t runStop = c.start + static_cast<std::size_t>(c.run);
        EXPECT_EQ(used, runStop >= c.count ? runEnd : runEnd + 2);
        for (std::size_t i = 0; i < c.count; ++i) {
            const std::uint8_t expected = i < c.start ? (i & 0x3F) : i < runStop ? 0x2A : 0x11;
            ASSERT_EQ(out[i], expected)
                << "pixel " << i << " of " << c.count << ", run at " << c.start;
        }
        for (std::size_t i = c.count; i < out.size(); ++i) {
            ASSERT_EQ(out[i], kGuardByte)
                << "written past the end at " << i << ", run at " << c.start << " of " << c.count;
        }
    }

    // Through the whole file: 10 x 10, the run of 20 at pixel 90, then the
    // palette straight after the run bytes.
    std::vector<std::uint8_t> data(90, 3);
    data.insert(data.end(), {0xC0 | 20, 8});
    IndexedPicture picture;
    ASSERT_TRUE(decodePcx(makePcx(0, 0, 9, 9, data), picture));
    EXPECT_EQ(picture.pixels[89], 3);
    EXPECT_EQ(picture.pixels[99], 8);
    EXPECT_EQ(picture.palette[2], 0x02FD40u);
}

TEST(PcxDecoder, RejectsBadFiles) {
    const std::vector<std::uint8_t> data = {1, 2, 3, 4};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only", std::vector<std::uint8_t>(128, 0)},
        {"4 bits per pixel", makePcx(0, 0, 1, 1, data, 4)},
        {"xMax below xMin", makePcx(5, 0, 3, 1, data)},
        {"yMax below yMin", makePcx(0, 5, 1, 3, data)},
        {"wider than the limit", makePcx(0, 0, 16384, 0, data)},
        {"window promising more than the file holds", makePcx(0, 0, 9999, 9999, data)},
        {"image data ends early", makePcx(0, 0, 39, 39, std::vector<std::uint8_t>(800, 1))},
        {"palette missing", makePcx(0, 0, 39, 39, std::vector<std::uint8_t>(2100, 1), 8, false)},
    };
    auto withByte = [&](int at, int value) {
        auto f = makePcx(0, 0, 1, 1, data);
        f[at] = static_cast<std::uint8_t>(value);
        return f;
    };
    cases.push_back({"manufacturer not 10", withByte(0, 11)});
    cases.push_back({"version not 5", withByte(1, 3)});
    cases.push_back({"encoding 0", withByte(2, 0)});
    cases.push_back({"three planes of 8 bits (24-bit)", withByte(65, 3)});
    for (const Case& c : cases) {
        IndexedPicture picture;
        EXPECT_FALSE(decodePcx(c.file, picture)) << c.what;
        EXPECT_EQ(picture.pixels, nullptr) << c.what;
    }
}

}  // namespace
}  // namespace halvane
