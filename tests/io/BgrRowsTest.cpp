#include "io/BgrRows.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/CpuFeatures.h"
#include "io/BgrRowsScalar.h"
#include "io/BgrRowsSsse3.h"

namespace halvane {
namespace {

std::vector<std::uint8_t> pattern(std::size_t bytes) {
    std::vector<std::uint8_t> out(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        out[i] = static_cast<std::uint8_t>((i * 37) ^ (i / 97));
    }
    return out;
}

TEST(BgrRows, ScalarRowsSkipThePaddingAndClearTheTopByte) {
    // Two rows of two pixels, padded to 8 bytes with bytes that must not show.
    const std::vector<std::uint8_t> rows = {1, 2, 3, 4,  5,  6,  0xEE, 0xEE,
                                            7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
    std::vector<std::uint32_t> pixels(4);
    scalar::convertBgrRows(rows.data(), 8, 2, 2, pixels.data());
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x030201, 0x060504, 0x090807, 0x0C0B0A}));
}

TEST(BgrRows, Ssse3RowsMatchTheScalarConversion) {
    if (!CpuFeatures::instance().ssse3) {
        GTEST_SKIP() << "no SSSE3";
    }
    for (int width = 1; width <= 40; ++width) {
        for (std::size_t padding : {0, 1, 3, 9}) {
            const int height = 3;
            const std::size_t pitch = static_cast<std::size_t>(width) * 3 + padding;
            // Exactly the rows, so a read past the last one is caught by ASan.
            const std::vector<std::uint8_t> rows = pattern(pitch * height);
            std::vector<std::uint32_t> reference(static_cast<std::size_t>(width) * height);
            std::vector<std::uint32_t> simd(reference.size(), 0xDEADBEEF);
            scalar::convertBgrRows(rows.data(), pitch, width, height, reference.data());
            ssse3::convertBgrRows(rows.data(), pitch, width, height, simd.data());
            ASSERT_EQ(simd, reference) << "width " << width << " padding " << padding;
        }
    }
}

}  // namespace
}  // namespace halvane
