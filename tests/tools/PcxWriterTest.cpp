#include "PcxWriter.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "resources/ImageLoader.h"

namespace halvane {
namespace {

// The font generator's encoder read back by the player's own loader: runs
// longer than one count byte holds, single bytes that look like counts, and
// runs that end at a scan line.
TEST(PcxWriterTest, RoundTripsThroughThePictureLoader) {
    test::ScopedWorkDir dir;
    fontgen::IndexedPicture picture;
    picture.width = 96;
    picture.height = 3;
    picture.pixels.assign(96 * 3, 0);
    for (int x = 0; x < 96; ++x) {
        picture.pixels[x] = 7;                                               // a run of 96
        picture.pixels[96 + x] = static_cast<std::uint8_t>(0xC0 + (x % 3));  // lone "counts"
        picture.pixels[192 + x] = static_cast<std::uint8_t>(x < 48 ? 0xFF : x);
    }
    picture.palette.assign(256, 0);
    for (int i = 0; i < 256; ++i) {
        picture.palette[i] = static_cast<std::uint32_t>(i) * 0x010203u & 0x00FFFFFFu;
    }
    ASSERT_TRUE(fontgen::writePcx(picture, "round.pcx"));

    const auto indices = ImageLoader::LoadLayer8bpp("round.pcx");
    ASSERT_EQ(indices->width, 96);
    ASSERT_EQ(indices->height, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(indices->pixels8(), indices->pixels8() + 96 * 3),
              picture.pixels);
    const auto palette = ImageLoader::LoadPalette("round.pcx");
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(palette->entries[i], picture.palette[i]) << i;
    }
}

}  // namespace
}  // namespace halvane
