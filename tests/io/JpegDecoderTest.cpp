/*
 * Checks JpegDecoder against TurboJPEG itself. Test pictures are compressed in memory, decoded
 * once by the class under test and once by a direct library call, and compared pixel by pixel as
 * 0x00RRGGBB values. The decode helper shows the order of calls: read the header, ask for channels
 * and size, decode, convert the rows into the caller's buffer, release. The remaining tests cover
 * four-channel input and data that is damaged, cut short or too large.
 */
#include "io/JpegDecoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace halvane {
namespace {

// The pitch of 0 tells the library that rows follow each other without padding. It allocates the
// output itself because jpeg starts as null, so the bytes are copied out before tjFree releases
// them.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& pixels, int width, int height,
                                   int format, int subsampling) {
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjCompress2(handle, pixels.data(), width, 0, height, format, &jpeg, &size,
                          subsampling, 85, 0),
              0);
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

std::vector<std::uint8_t> pattern(std::size_t bytes) {
    std::vector<std::uint8_t> out(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        // The cast keeps the low 8 bits. The i / 97 term changes slowly and keeps the sequence
        // from simply repeating every 256 bytes.
        out[i] = static_cast<std::uint8_t>((i * 37) ^ (i / 97));
    }
    return out;
}

// TurboJPEG's own decode to 4-byte blue, green, red, x pixels, x cleared.
std::vector<std::uint32_t> reference(const std::vector<std::uint8_t>& jpeg, int width, int height) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    tjhandle handle = tjInitDecompress();
    EXPECT_EQ(
        tjDecompress2(handle, jpeg.data(), jpeg.size(),
                      reinterpret_cast<unsigned char*>(out.data()), width, 0, height, TJPF_BGRX, 0),
        0);
    tjDestroy(handle);
    // The library does not promise a value for the x byte, so it is masked off before comparing.
    for (auto& p : out) {
        p &= 0x00FFFFFF;
    }
    return out;
}

std::vector<std::uint32_t> decode(const std::vector<std::uint8_t>& jpeg, int expectedChannels) {
    JpegDecoder decoder;
    EXPECT_TRUE(decoder.initialised());
    EXPECT_TRUE(decoder.readHeader(jpeg));
    EXPECT_EQ(decoder.channels(), expectedChannels);
    EXPECT_TRUE(decoder.decode());
    // The fill has a top byte of 0xDE while reference pixels have 0 there, so a pixel that
    // convertRows leaves out cannot match.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(decoder.width()) * decoder.height(),
                                   0xDEADBEEF);
    decoder.convertRows(out.data());
    EXPECT_TRUE(decoder.release());
    return out;
}

TEST(JpegDecoder, MatchesTurboJpegForColourAndGrey) {
    struct Case {
        int width;
        int height;
        int format;
        int subsampling;
        int channels;
        std::size_t pitch;
    };
    // Width 101: 303 bytes a row padded to 304; width 1 and 4 hit the row ends.
    const Case cases[] = {
        {101, 23, TJPF_RGB, TJSAMP_420, 3, 304}, {64, 8, TJPF_RGB, TJSAMP_444, 3, 192},
        {1, 5, TJPF_RGB, TJSAMP_422, 3, 4},      {101, 7, TJPF_GRAY, TJSAMP_GRAY, 1, 304},
        {4, 4, TJPF_GRAY, TJSAMP_GRAY, 1, 12},
    };
    // Pitches count three bytes a pixel for grey pictures too, rounded up to a multiple of 4: 101
    // * 3 = 303 becomes 304, 1 * 3 becomes 4, and 4 * 3 = 12 stays.
    for (const Case& c : cases) {
        const int bytesPerPixel = c.format == TJPF_GRAY ? 1 : 3;
        const auto jpeg =
            compress(pattern(static_cast<std::size_t>(c.width) * c.height * bytesPerPixel), c.width,
                     c.height, c.format, c.subsampling);
        JpegDecoder decoder;
        ASSERT_TRUE(decoder.readHeader(jpeg));
        // The pitch is checked right after readHeader, before any decoding. The full decode on the
        // next line uses a decoder of its own.
        EXPECT_EQ(decoder.rowPitch(), c.pitch) << c.width;
        EXPECT_EQ(decode(jpeg, c.channels), reference(jpeg, c.width, c.height)) << c.width;
    }
}

TEST(JpegDecoder, FourChannelFilesBecomeRgb) {
    // Inverted inks as four-channel files hold them: full cyan and magenta
    // ink is blue, no ink at all is white.
    const int width = 16;
    const int height = 16;
    std::vector<std::uint8_t> cmyk;
    for (int i = 0; i < width * height; ++i) {
        // The first 128 pixels are rows 0 to 7. The colour changes exactly between two rows of 8 x
        // 8 blocks, so no block mixes blue and white.
        const bool blue = i < width * height / 2;
        const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(blue ? 0 : 255),
                                       static_cast<std::uint8_t>(blue ? 0 : 255), 255, 255};
        cmyk.insert(cmyk.end(), pixel, pixel + 4);
    }
    const auto jpeg = compress(cmyk, width, height, TJPF_CMYK, TJSAMP_444);
    const auto pixels = decode(jpeg, 4);
    // JPEG is lossy, so each byte may differ by up to 4. The shift of 24 includes the top byte,
    // which must therefore stay near 0 as well.
    auto near = [](std::uint32_t p, std::uint32_t q) {
        for (int shift : {0, 8, 16, 24}) {
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                         static_cast<int>((q >> shift) & 0xFF)) > 4) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(near(pixels[0], 0x0000FF)) << std::hex << pixels[0];
    EXPECT_TRUE(near(pixels.back(), 0xFFFFFF)) << std::hex << pixels.back();
}

TEST(JpegDecoder, RejectsBadData) {
    const auto jpeg = compress(pattern(48 * 48 * 3), 48, 48, TJPF_RGB, TJSAMP_420);
    // One decoder serves the whole test, so each step also shows that it can read a new header
    // after a failure.
    JpegDecoder decoder;
    EXPECT_FALSE(decoder.readHeader({}));
    const std::vector<std::uint8_t> noise = pattern(500);
    EXPECT_FALSE(decoder.readHeader(noise));

    // Cut short: the header reads, the image data does not.
    const std::vector<std::uint8_t> cut(jpeg.begin(),
                                        jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    ASSERT_TRUE(decoder.readHeader(cut));
    EXPECT_FALSE(decoder.decode());

    // Stray bytes between two header segments only draw a warning: the
    // picture is whole and loads, with the warning kept.
    std::vector<std::uint8_t> stray = jpeg;
    // The search starts behind the two-byte start marker and looks for the first quantisation
    // table marker, FF DB. The two stray bytes go directly in front of it, between segments, so no
    // segment's content changes.
    for (std::size_t i = 2; i + 1 < stray.size(); ++i) {
        if (stray[i] == 0xFF && stray[i + 1] == 0xDB) {
            stray.insert(stray.begin() + static_cast<long>(i), {0x12, 0x34});
            break;
        }
    }
    ASSERT_TRUE(decoder.readHeader(stray));
    EXPECT_TRUE(decoder.decode());
    EXPECT_NE(decoder.warning().find("extraneous bytes"), std::string::npos) << decoder.warning();
    std::vector<std::uint32_t> pixels(48 * 48);
    decoder.convertRows(pixels.data());
    // Compared with a decode of the untouched file, to show that the warning did not cost any
    // pixels.
    EXPECT_EQ(pixels, decode(jpeg, 3));

    // A frame header claiming 20000 x 20000 is refused before any allocation.
    std::vector<std::uint8_t> huge = jpeg;
    // After the frame marker FF C0 come two length bytes and one precision byte, so height is at
    // offsets 5 and 6 and width at 7 and 8, high byte first: 20000 is 4E 20.
    for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 20000 >> 8;
            huge[i + 6] = 20000 & 0xFF;
            huge[i + 7] = 20000 >> 8;
            huge[i + 8] = 20000 & 0xFF;
            break;
        }
    }
    EXPECT_FALSE(decoder.readHeader(huge));
}

}  // namespace
}  // namespace halvane
