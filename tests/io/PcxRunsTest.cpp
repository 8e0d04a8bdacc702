/*
 * Pins the scalar PCX run decoder with small hand-worked streams, then uses it as the reference
 * for the SSE2 one on random streams. Both go through the same helper, which gives each decoder a
 * fresh buffer and turns the moved cursor into a count of bytes used. The generator's seed is
 * fixed, so a failing round number can be replayed.
 */
#include "io/PcxRuns.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "io/PcxRunsScalar.h"
#include "io/PcxRunsSse2.h"

namespace halvane {
namespace {

struct Decoded {
    bool ok = false;
    std::size_t used = 0;  // data bytes consumed, or 0 when not ok
    std::vector<std::uint8_t> pixels;
};

using DecodeRuns = bool (*)(const std::uint8_t*&, const std::uint8_t*, std::uint8_t*, std::size_t);

Decoded run(DecodeRuns decode, const std::vector<std::uint8_t>& data, std::size_t count) {
    // Exactly `count` bytes, so a store past the picture is caught by ASan.
    Decoded d;
    // The 0xA5 fill marks pixels that no decoder wrote, which is how the failing cases below show
    // where writing stopped.
    d.pixels.assign(count, 0xA5);
    const std::uint8_t* cursor = data.data();
    d.ok = decode(cursor, data.data() + data.size(), d.pixels.data(), count);
    d.used = static_cast<std::size_t>(cursor - data.data());
    return d;
}

TEST(PcxRuns, ScalarRunsLiteralsAndTheirEnds) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        std::size_t count;
        bool ok;
        std::size_t used;
        std::vector<std::uint8_t> pixels;
    };
    // A byte with both top bits set carries a run length in its low six bits: 0xC3, 9 gives three
    // 9s. 0xFF asks for 63 pixels but is cut to the 3 that fit, and the 8 behind it stays unread,
    // so used is 2.
    const Case cases[] = {
        {"literals and a run", {1, 0xC3, 9, 2}, 5, true, 4, {1, 9, 9, 9, 2}},
        {"a run of 0 gives nothing", {0xC0, 5, 7}, 1, true, 3, {7}},
        {"a run stops at the picture's end", {0xFF, 4, 8}, 3, true, 2, {4, 4, 4}},
        {"data ends before the picture", {1, 2}, 3, false, 0, {1, 2, 0xA5}},
        {"run byte without its value", {1, 0xC2}, 3, false, 0, {1, 0xA5, 0xA5}},
    };
    for (const Case& c : cases) {
        const Decoded d = run(scalar::decodePcxRuns, c.data, c.count);
        EXPECT_EQ(d.ok, c.ok) << c.what;
        EXPECT_EQ(d.used, c.used) << c.what;
        EXPECT_EQ(d.pixels, c.pixels) << c.what;
    }
}

TEST(PcxRuns, Sse2RunsMatchTheScalarReference) {
    // Long and short runs, runs of 0, literals, and streams cut anywhere, for
    // pictures on both sides of the 64-byte room of the fast path.
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t count = random() % 400;
        std::vector<std::uint8_t> data;
        const std::size_t length = random() % 40;
        for (std::size_t i = 0; i < length; ++i) {
            if (random() % 3 == 0) {
                // Literals stay below 0xC0, as a larger byte would be taken as a run length.
                data.push_back(static_cast<std::uint8_t>(random() % 0xC0));
            } else {
                data.push_back(static_cast<std::uint8_t>(0xC0 | (random() % 64)));
                data.push_back(static_cast<std::uint8_t>(random()));
            }
        }
        // Dropping the last byte can leave a run byte without its value.
        if (!data.empty() && random() % 4 == 0) {
            data.pop_back();
        }
        const Decoded reference = run(scalar::decodePcxRuns, data, count);
        const Decoded simd = run(sse2::decodePcxRuns, data, count);
        ASSERT_EQ(simd.ok, reference.ok) << "round " << round;
        // After a failure the pixels are not compared, so the decoders may leave different partial
        // output; the cursor must still be back at the start.
        if (reference.ok) {
            ASSERT_EQ(simd.used, reference.used) << "round " << round;
            ASSERT_EQ(simd.pixels, reference.pixels) << "round " << round;
        } else {
            ASSERT_EQ(simd.used, 0u) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace halvane
