#include "PcxWriter.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "resources/ImageLoader.h"

namespace halvane {
namespace {

// The encoder read back by the player's own loader: runs longer than one
// count byte holds, single bytes that look like counts, and runs that end at
// a scan line; an odd width with lines as long as the picture.
TEST(PcxWriterTest, RoundTripsThroughThePictureLoader) {
    test::ScopedWorkDir dir;
    for (const auto& [width, lines] :
         {std::pair{96, pcx::LineLength::even}, std::pair{5, pcx::LineLength::width}}) {
        pcx::IndexedPicture picture;
        picture.width = width;
        picture.height = 3;
        picture.pixels.assign(static_cast<std::size_t>(width) * 3, 0);
        for (int x = 0; x < width; ++x) {
            picture.pixels[x] = 7;                                                  // one run
            picture.pixels[width + x] = static_cast<std::uint8_t>(0xC0 + (x % 3));  // lone "counts"
            picture.pixels[2 * width + x] = static_cast<std::uint8_t>(x < width / 2 ? 0xFF : x);
        }
        picture.palette.assign(256, 0);
        for (int i = 0; i < 256; ++i) {
            picture.palette[i] = static_cast<std::uint32_t>(i) * 0x010203u & 0x00FFFFFFu;
        }
        ASSERT_TRUE(pcx::writePcx(picture, "round.pcx", lines));

        const auto indices = ImageLoader::LoadLayer8bpp("round.pcx");
        ASSERT_EQ(indices->width, width);
        ASSERT_EQ(indices->height, 3);
        EXPECT_EQ(std::vector<std::uint8_t>(indices->pixels8(), indices->pixels8() + width * 3),
                  picture.pixels)
            << width;
        const auto palette = ImageLoader::LoadPalette("round.pcx");
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(palette->entries[i], picture.palette[i]) << i;
        }
    }
}

TEST(PcxWriterTest, EvenLinesPadOddWidths) {
    const pcx::IndexedPicture picture{3, 2, {1, 2, 3, 4, 5, 6}, {}};
    const auto bytesPerLine = [](const std::vector<std::uint8_t>& file) {
        return file[66] | (file[67] << 8);
    };
    const std::vector<std::uint8_t> even = pcx::encodePcx(picture);
    EXPECT_EQ(bytesPerLine(even), 4);
    EXPECT_EQ(std::vector<std::uint8_t>(even.begin() + 128, even.begin() + 136),
              (std::vector<std::uint8_t>{1, 2, 3, 0, 4, 5, 6, 0}));
    const std::vector<std::uint8_t> exact = pcx::encodePcx(picture, pcx::LineLength::width);
    EXPECT_EQ(bytesPerLine(exact), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(exact.begin() + 128, exact.begin() + 134),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(exact.size(), 128u + 6 + 1 + 768);  // marker and 256 black entries
}

}  // namespace
}  // namespace halvane
