/*
 * Checks the conversion of packed three-byte pixels into 32-bit ones. The scalar version is held
 * to values written out by hand, then serves as the reference for the SSSE3 version. That
 * comparison reads its input from memory ending at a protected page, so wrong pixels fail an
 * assertion and reads past the end fault.
 */
#include "io/BgrRows.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "base/CpuFeatures.h"
#include "io/BgrRowsScalar.h"
#include "io/BgrRowsSsse3.h"

namespace halvane {
namespace {

std::vector<std::uint8_t> pattern(std::size_t bytes) {
    std::vector<std::uint8_t> out(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        // The product alone repeats every 256 bytes; mixing in i / 97 breaks that cycle, so data
        // taken from a wrong offset is less likely to match.
        out[i] = static_cast<std::uint8_t>((i * 37) ^ (i / 97));
    }
    return out;
}

// Bytes that end right before an unreadable page, so that a read past them
// crashes the test in any build.
class GuardPageBytes {
public:
    explicit GuardPageBytes(const std::vector<std::uint8_t>& bytes) {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        // Rounds up to whole pages: with 4096-byte pages, 9 bytes take one data page plus the
        // guard page, and data_ starts at offset 4087.
        const std::size_t dataPages = (bytes.size() + page - 1) / page;
        size_ = (dataPages + 1) * page;
        void* base =
            mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) {
            ADD_FAILURE() << "mmap failed";
            // base_ and data_ stay null here, so the destructor unmaps nothing.
            return;
        }
        base_ = static_cast<std::uint8_t*>(base);
        EXPECT_EQ(mprotect(base_ + dataPages * page, page, PROT_NONE), 0);
        data_ = base_ + dataPages * page - bytes.size();
        std::memcpy(data_, bytes.data(), bytes.size());
    }
    ~GuardPageBytes() {
        if (base_ != nullptr) {
            munmap(base_, size_);
        }
    }
    // A copy would unmap the same pages twice.
    GuardPageBytes(const GuardPageBytes&) = delete;
    GuardPageBytes& operator=(const GuardPageBytes&) = delete;
    const std::uint8_t* data() const { return data_; }

private:
    std::uint8_t* base_ = nullptr;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

TEST(BgrRows, ScalarRowsSkipThePaddingAndClearTheTopByte) {
    // Two rows of two pixels, padded to 8 bytes with bytes that must not show.
    const std::vector<std::uint8_t> rows = {1, 2, 3, 4,  5,  6,  0xEE, 0xEE,
                                            7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
    std::vector<std::uint32_t> pixels(4);
    scalar::convertBgrRows(rows.data(), 8, 2, 2, pixels.data());
    // The first byte of each pixel lands lowest, so 1, 2, 3 gives 0x030201.
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x030201, 0x060504, 0x090807, 0x0C0B0A}));
}

TEST(BgrRows, Ssse3RowsMatchTheScalarConversion) {
    if (!CpuFeatures::instance().ssse3) {
        GTEST_SKIP() << "no SSSE3";
    }
    // Every width modulo 16, with the decoder's row pitch (rounded up to 4
    // bytes) and tighter ones; the last row ends at an unreadable page.
    for (int width = 1; width <= 40; ++width) {
        // Width 5 has 15 bytes of pixels, rounded up to 16, so the padding is 1.
        const std::size_t jpegPadding =
            ((static_cast<std::size_t>(width) * 3 + 3) & ~3u) - static_cast<std::size_t>(width) * 3;
        // With padding 0 the last pixel itself touches the guard page, the strictest case for wide
        // loads.
        for (std::size_t padding : {jpegPadding, std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
            const int height = 3;
            const std::size_t pitch = static_cast<std::size_t>(width) * 3 + padding;
            const GuardPageBytes rows(pattern(pitch * height));
            std::vector<std::uint32_t> reference(static_cast<std::size_t>(width) * height);
            // The filler has a non-zero top byte, which no converted pixel has, so a pixel left
            // unwritten shows up as a mismatch.
            std::vector<std::uint32_t> simd(reference.size(), 0xDEADBEEF);
            scalar::convertBgrRows(rows.data(), pitch, width, height, reference.data());
            ssse3::convertBgrRows(rows.data(), pitch, width, height, simd.data());
            ASSERT_EQ(simd, reference) << "width " << width << " padding " << padding;
        }
    }
}

}  // namespace
}  // namespace halvane
