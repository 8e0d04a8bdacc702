/*
 * Checks the tunnel effects from their offset tables up to whole components. A table entry holds u
 * in the low byte, v in the next and a block number from bit 16 up. Speed and rotation become one
 * 16-bit shift for the frame, and the shifted entry indexes a map made of 256 x 256 blocks;
 * lighted forms then use the texel and a light byte to index a lookup table. Many tests use an
 * identity map, whose texel is its own index, so a pixel shows the shifted entry. The ring tunnel
 * instead keeps its segments between updates, so its frames depend on the calls before.
 */
#include "effects2d/tunnels/TunnelComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "TunnelWarperFixture.h"
#include "base/Error.h"
#include "effects2d/tunnels/OrbitPoint.h"
#include "effects2d/tunnels/RingTunnel.h"
#include "effects2d/tunnels/StylerShift.h"
#include "effects2d/tunnels/TunnelFetch.h"
#include "effects2d/tunnels/TunnelOffsets.h"
#include "pixels/ClipWindow.h"

namespace halvane {
namespace {

using test::TunnelWarperFixture;

TEST(TunnelOffsets, RadialTableCentreAndNeighbours) {
    // 5 x 3, centre (2, 1).
    std::uint32_t e[15];
    // An entry is v * 256 + u. v is 4096 / (distance + 4), rounded up and cut to eight bits; the 4
    // keeps the centre from dividing by zero and gives 4096 / 4 = 1024 there. u is the angle in
    // 256ths of a turn.
    buildTunnelOffsets(e, 5, 3, 2, 1, 1.0f, 4096.0f, 4.0f);
    EXPECT_EQ(e[1 * 5 + 2], 0u);  // v = 1024 & 255, u = 0
    // (3, 1): angle 0, v = ceil(4096 / 5) = 820 -> 52.
    EXPECT_EQ(e[1 * 5 + 3], 52u * 256u + 0u);
    // (4, 0): dx 2, dy -1: u = ceil(-18.9) = -18 -> 238; v = ceil(656.8) -> 145.
    EXPECT_EQ(e[0 * 5 + 4], 145u * 256u + 238u);
}

TEST(TunnelOffsets, CorridorWallsAndLight) {
    // 9 x 9, centre (4, 4).
    std::uint32_t e[81];
    std::uint8_t light[81];
    // The distance here is the larger of ax and ay, which makes flat walls, and u is 128 * smaller
    // / larger: 128 / 3 = 42 for (7, 5). v is 8192 / (distance + 4) in eight bits: 1170 - 1024 =
    // 146.
    buildCorridorOffsets(e, 9, 9, 4, 4, 128.0f, 128.0f, 8192.0f, 4.0f);
    // Light is 8192 / (distance + 8), clamped where v wraps: the centre gives 1024 and the corner
    // 682, and both become 255. Wrapped, 1024 would turn the centre black.
    buildCorridorLight(light, 9, 9, 4, 4, 8192.0f, 8.0f);
    EXPECT_EQ(e[4 * 9 + 4], 0u);  // u 0 at the centre, v = 2048 & 255
    // (7, 5): ax 3, ay 1 -> u = 42, v = 8192 / 7 = 1170 -> 146; mirrored
    // about the diagonal at (5, 7); on the diagonal u is 128.
    EXPECT_EQ(e[5 * 9 + 7], 146u * 256u + 42u);
    EXPECT_EQ(e[7 * 9 + 5], 146u * 256u + 42u);
    EXPECT_EQ(e[2 * 9 + 2] & 255u, 128u);
    EXPECT_EQ(light[4 * 9 + 4], 255);
    EXPECT_EQ(light[0], 255);  // 8192 / 12, clamped

    std::uint8_t far[60 * 1];
    buildCorridorLight(far, 60, 1, 0, 0, 8192.0f, 8.0f);
    EXPECT_EQ(far[24], 255);  // 8192 / 32 = 256, clamped
    EXPECT_EQ(far[25], 248);  // 8192 / 33
}

TEST(TunnelOffsets, OrbitPointAtTimeZero) {
    // a = 1.5, s = 0: x = a r cos a, y = 0, z = r cos a.
    const OrbitPosition p = orbitPoint(OrbitParams{1.0f, 2.0f, 3.0f, 1.0f, 8.0f}, 0, 0.0f);
    EXPECT_NEAR(p.x, 1.0f + 1.5f * std::cos(1.5f), 1e-6);
    EXPECT_NEAR(p.y, 2.0f, 1e-6);
    EXPECT_NEAR(p.z, 3.0f + std::cos(1.5f), 1e-6);
}

TEST(TunnelOffsets, ShiftCarriesFromUIntoVAndKeepsTheBlock) {
    // Adding 0xFF00 is the same as taking one from v: 0x0305 + 0xFF00 = 0x10205, and the bit above
    // 15 is dropped instead of reaching the block.
    const struct {
        std::uint32_t entry, add, expected;
    } cases[] = {
        {0x000012FFu, 0x0001u, 0x00001300u},  // u carries into v
        {0x0001FFFFu, 0x0001u, 0x00010000u},  // v wraps, block kept
        {0x00020305u, 0xFF00u, 0x00020205u},  // one row back
        {0xABCD0000u, 0x1234u, 0xABCD1234u},
    };
    for (const auto& c : cases) {
        std::uint32_t out = 0;
        copyOffsetsWindow(&out, &c.entry, c.add, 1, 1, 1);
        EXPECT_EQ(out, c.expected) << std::hex << c.entry;
        // The add form keeps the upper half of the destination, not that of the entry.
        std::uint32_t sum = 0xFFFF0000u;  // its bits 16-31 stay
        addOffsetsWindow(&sum, &c.entry, c.add, 1, 1, 1);
        EXPECT_EQ(sum, 0xFFFF0000u | (c.expected & 0xFFFFu)) << std::hex << c.entry;
    }
}

TEST(TunnelOffsets, WindowsWalkTheSourceStride) {
    // A 2 x 2 window out of a 4-wide source starting at entry 5.
    std::uint32_t source[16];
    for (std::uint32_t i = 0; i < 16; ++i) {
        source[i] = i;
    }
    std::uint32_t window[4];
    // Source index 5 is column 1 of row 1, and the window's next row starts at 5 + 4 = 9. The
    // destination is packed, two entries a row.
    copyOffsetsWindow(window, source + 5, 0x100, 4, 2, 2);
    EXPECT_EQ(window[0], 0x105u);
    EXPECT_EQ(window[1], 0x106u);
    EXPECT_EQ(window[2], 0x109u);
    EXPECT_EQ(window[3], 0x10Au);
    // A second window comes on top of the first, with its own shift: 0x10A + 5 + 1 = 0x110.
    addOffsetsWindow(window, source, 1, 4, 2, 2);
    EXPECT_EQ(window[3], 0x10Au + 5u + 1u);

    // Any entries and widths with every remainder after four, in both forms:
    // only the low 16 bits of the destination move, with wrap-around.
    std::vector<std::uint32_t> wide(7 * 3 + 1);  // the second window starts one entry in
    std::uint32_t seed = 3;
    for (auto& e : wide) {
        seed = seed * 1664525u + 1013904223u;
        e = seed;
    }
    using Window = void (*)(std::uint32_t*, const std::uint32_t*, std::uint32_t, int, int, int);
    const struct {
        const char* name;
        Window copy, add;
    } forms[] = {{"scalar", &scalar::copyOffsetsWindow, &scalar::addOffsetsWindow},
                 {"sse2", &sse2::copyOffsetsWindow, &sse2::addOffsetsWindow}};
    for (const auto& form : forms) {
        for (int width : {1, 4, 5, 7}) {
            std::vector<std::uint32_t> sum(static_cast<std::size_t>(width) * 3);
            // The bit above the low 16 in 0x1FFFF must not reach the block. Both shifts then act
            // as -1, so the low half becomes a + b - 2, while the upper half comes from the copied
            // entry a.
            form.copy(sum.data(), wide.data(), 0x1FFFF, 7, width, 3);
            form.add(sum.data(), wide.data() + 1, 0xFFFF, 7, width, 3);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t a = wide[static_cast<std::size_t>(y * 7 + x)];
                    const std::uint32_t b = wide[static_cast<std::size_t>(y * 7 + x + 1)];
                    const std::uint32_t want =
                        (a & 0xFFFF0000u) | ((a + 0xFFFFu + b + 0xFFFFu) & 0xFFFFu);
                    EXPECT_EQ(sum[static_cast<std::size_t>(y * width + x)], want)
                        << form.name << " " << width;
                }
            }
        }
    }
}

TEST(TunnelOffsets, UvAddFromSpeedAndRotation) {
    const float nan = std::nanf("");
    // x is the speed and ends in v, the high byte; y is the rotation and ends in u. Each is
    // multiplied by the time, loses its fraction and keeps eight bits: 2.5 gives 2, -1 gives 0xFF
    // and 300 gives 44 = 0x2C. NaN and 1e30 have to give 0.
    const struct {
        float x, y, t;
        std::uint32_t expected;
    } cases[] = {
        {0.0f, 0.0f, 7.0f, 0x0000u},  {1.0f, 0.0f, 1.0f, 0x0100u},  {1.0f, 0.0f, 2.5f, 0x0200u},
        {0.0f, 3.0f, 1.0f, 0x0003u},  {-1.0f, 0.0f, 1.0f, 0xFF00u}, {0.0f, -1.0f, 1.0f, 0x00FFu},
        {1e30f, 5.0f, 1.0f, 0x0005u}, {nan, nan, 1.0f, 0x0000u},    {300.0f, 257.0f, 1.0f, 0x2C01u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uvAddFor(TrackVector2{c.x, c.y}, c.t), c.expected) << c.x << " " << c.y;
    }
}

TEST(TunnelOffsets, FetchMatchesTheReferenceAndWrapsBlocks) {
    std::vector<std::uint32_t> map(2 * 65536);
    for (std::size_t i = 0; i < map.size(); ++i) {
        map[i] = static_cast<std::uint32_t>(i * 2654435761u);
    }
    std::vector<std::uint32_t> entries(1000);
    std::uint32_t seed = 7;
    for (auto& e : entries) {
        seed = seed * 1664525u + 1013904223u;
        e = seed;  // any block number
    }
    // The mask covers the largest power of two of 65536-entry blocks that the map holds, so three
    // blocks and a rest count as two. A masked index is inside the map whatever block number the
    // entry carries.
    const std::uint32_t mask = mapEntryMask(map.size());
    EXPECT_EQ(mask, 0x1FFFFu);
    EXPECT_EQ(mapEntryMask(65536), 0xFFFFu);
    EXPECT_EQ(mapEntryMask(3 * 65536 + 5), 0x1FFFFu);
    std::vector<std::uint8_t> map8(65536), light(entries.size());
    for (std::size_t i = 0; i < map8.size(); ++i) {
        map8[i] = static_cast<std::uint8_t>(i * 40503u >> 7);
    }
    for (std::size_t i = 0; i < light.size(); ++i) {
        light[i] = static_cast<std::uint8_t>(i * 7);
    }
    // Counts that leave every remainder after the four-entry steps.
    for (int count : {1, 2, 3, 4, 5, 999, 1000}) {
        for (std::uint32_t add : {0x0000u, 0x1234u, 0xFFFFu, 0x12345678u}) {
            std::vector<std::uint32_t> fast(count), reference(count);
            sse2::tunnelFetch32(fast.data(), map.data(), entries.data(), add, count, mask);
            scalar::tunnelFetch32(reference.data(), map.data(), entries.data(), add, count, mask);
            EXPECT_EQ(fast, reference) << count << " " << add;
            // The shaded form reads map8 first and then uses map as the lookup table, at light *
            // 256 + texel, which is at most 65535.
            sse2::tunnelFetchShaded(fast.data(), map8.data(), entries.data(), light.data(),
                                    map.data(), add, count, 0xFFFFu);
            scalar::tunnelFetchShaded(reference.data(), map8.data(), entries.data(), light.data(),
                                      map.data(), add, count, 0xFFFFu);
            EXPECT_EQ(fast, reference) << count << " " << add;
            std::vector<std::uint8_t> fast8(count), reference8(count);
            sse2::tunnelFetch8(fast8.data(), map8.data(), entries.data(), add, count, 0xFFFFu);
            scalar::tunnelFetch8(reference8.data(), map8.data(), entries.data(), add, count,
                                 0xFFFFu);
            EXPECT_EQ(fast8, reference8) << count << " " << add;
        }
    }
}

class Tunnels : public TunnelWarperFixture {};

TEST_F(Tunnels, SpeedRotationMovesTheTexture) {
    // Texel = its index, so a pixel shows the shifted entry itself.
    addIdentityMap("map");
    addOffsets("offsets", 4, 2, [](int i) { return 0x0100u * i + 0xFE; });
    Layer32bpp& target = addLayer32("target", 4, 2);
    // The entries have u = 0xFE, so a rotation of 2 gives 0x100 and carries into v. A rotation of
    // -3 is added as 0xFD: 0xFE + 0xFD = 0x1FB, so u drops by 3 and v rises by one.
    const struct {
        const char* track;
        float t;
        std::uint32_t add;
    } cases[] = {
        {"constVector2 0 0", 0.0f, 0},       {"constVector2 0 0", 9.5f, 0},
        {"constVector2 1 0", 1.0f, 0x100},   {"constVector2 1 0", 3.0f, 0x300},
        {"constVector2 0 1", 1.0f, 0x001},   {"constVector2 0 2", 1.0f, 0x002},  // carry
        {"constVector2 -1 0", 1.0f, 0xFF00}, {"constVector2 0 -3", 1.0f, 0x00FD},
    };
    for (const auto& c : cases) {
        auto tunnel = create<Tunnel32bpp>(std::string("tunnel32bpp target map offsets ") + c.track);
        tunnel->run(c.t);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(target.pixels32()[i], (0x0100u * i + 0xFE + c.add) & 0xFFFFu)
                << c.track << " t " << c.t << " pixel " << i;
        }
    }
}

TEST_F(Tunnels, MovingTrackFollowsTheTime) {
    addIdentityMap("map");
    addOffsets("offsets", 2, 1, [](int i) { return static_cast<std::uint32_t>(i); });
    Layer32bpp& target = addLayer32("target", 2, 1);
    // Speed rises from 0 to 10 over 2 s: at t = 1 it is 5, uvAdd = 5 << 8.
    auto track = std::make_unique<KeytrackVector2>(2, kInterpolationLinear);
    track->times[1] = 2.0f;
    track->values[1] = TrackVector2{10.0f, 4.0f};
    Repository::instance().add(std::make_unique<KeytrackVector2Symbol>(std::move(track)), "speed");
    create<Tunnel32bpp>("tunnel32bpp target map offsets speed")->run(1.0f);
    EXPECT_EQ(target.pixels32()[1], 0x0500u + 2u + 1u);
}

TEST_F(Tunnels, EightBitAndLightedTunnels) {
    addIndexed8("map8", 256, 256, [](int i) { return static_cast<std::uint8_t>(i * 7); });
    addIndexed8("light", 3, 2, [](int i) { return static_cast<std::uint8_t>(100 + i); });
    addIdentityMap("lut");
    addOffsets("offsets", 3, 2, [](int i) { return 0x0101u * i; });
    Layer8bpp& target8 = addLayer8("target8", 3, 2);
    Layer32bpp& target = addLayer32("target", 3, 2);
    create<Tunnel8bpp>("tunnel8bpp target8 map8 offsets constVector2 1 1")->run(2.0f);
    create<TunnelLighted32bpp>("tunnelLighted32bpp target map8 light lut offsets constVector2 1 1")
        ->run(2.0f);
    for (int i = 0; i < 6; ++i) {
        // For i = 1 the entry is 0x0303 = 771, and 771 * 7 = 5397 leaves texel 21. With light 101
        // the lookup index is 101 * 256 + 21 = 25877, which the identity table returns.
        const std::uint32_t e = (0x0101u * i + 0x0202u) & 0xFFFFu;
        const std::uint8_t texel = static_cast<std::uint8_t>(e * 7);
        EXPECT_EQ(target8.pixels8()[i], texel) << i;
        EXPECT_EQ(target.pixels32()[i], (100u + i) * 256u + texel) << i;
    }
}

TEST_F(Tunnels, BlockNumbersSelectFurtherBlocksAndWrapToTheMap) {
    addIdentityMap("map2", 2);
    addOffsets("offsets", 3, 1, [](int i) { return (static_cast<std::uint32_t>(i) << 16) | 0xFF; });
    Layer32bpp& target = addLayer32("target", 3, 1);
    // Two blocks give the mask 0x1FFFF, so 0x20100 becomes 0x00100.
    create<Tunnel32bpp>("tunnel32bpp target map2 offsets constVector2 0 1")->run(1.0f);
    // The shift carries into v but never into the block; block 2 wraps to 0.
    EXPECT_EQ(target.pixels32()[0], 0x00100u);
    EXPECT_EQ(target.pixels32()[1], 0x10100u);
    EXPECT_EQ(target.pixels32()[2], 0x00100u);
}

TEST_F(Tunnels, MultiTunnelsSumTheirWindows) {
    addIdentityMap("map");
    Layer32bpp& target = addLayer32("target", 16, 12);
    create<MultiTunnels32bpp>("multiTunnels32bpp target map constVector2 1 2 1")->run(1.0f);
    // The double-size radial table the component builds.
    std::vector<std::uint32_t> radial(32 * 24);
    buildTunnelOffsets(radial.data(), 32, 24, 16, 12, 1.0f, 4096.0f, 4.0f);
    const std::uint32_t* table = radial.data();
    // The first value is the table's width, 32. Pixel (3, 5) therefore reads 5 * 32 + 3 entries
    // after the start of the window, and windows are numbered from 1.
    const TunnelWindow path{32, 12.0f, 12.0f, 8.0f, 6.0f, 8.0f};
    const std::int32_t first = clampedWindowIndex(path, 1, 0.1f, 16, 12);
    EXPECT_EQ(target.pixels32()[5 * 16 + 3], (table[first + 5 * 32 + 3] + 0x0102u) & 0xFFFFu);

    create<MultiTunnels32bpp>("multiTunnels32bpp target map constVector2 1 2 3")->run(1.0f);
    // The shift for speed 1 and rotation 2 goes into the sum once, not once for each window.
    std::uint32_t sum = 0x0102u;
    for (int i = 1; i <= 3; ++i) {
        sum += table[clampedWindowIndex(path, i, 0.1f, 16, 12) + 5 * 32 + 3];
    }
    EXPECT_EQ(target.pixels32()[5 * 16 + 3], sum & 0xFFFFu);
}

TEST_F(Tunnels, WindowsAreClampedInsideTheDoubleTable) {
    // Large scales send the path far outside the table.
    for (float scale : {1e3f, -1e3f, 1e9f, std::nanf("")}) {
        const TunnelWindow path{40, scale, scale, 10.0f, 7.0f, 8.0f};
        for (int i = 1; i <= 64; i += 9) {
            for (float s : {0.0f, 0.3f, 11.0f, -4.0f}) {
                // The table is 40 x 30 and the window 20 x 15, so column 20 and row 15 are the
                // last start that fits. NaN needs care in a clamp, because comparisons with it are
                // false.
                const std::int32_t index = clampedWindowIndex(path, i, s, 20, 15);
                const int row = index / 40, column = index % 40;
                EXPECT_GE(index, 0);
                EXPECT_LE(row, 15) << scale << " " << i << " " << s;
                EXPECT_LE(column, 20) << scale << " " << i << " " << s;
            }
        }
    }
}

TEST(StylerShift, AtZeroAndOneAndAHalf) {
    std::int32_t shift[kStylerShiftRows];
    buildStylerShift(shift, 0.0f);
    for (int j = 0; j < kStylerShiftRows; ++j) {
        ASSERT_EQ(shift[j], 17) << j;
    }
    buildStylerShift(shift, 1.5f);
    std::set<int> values(std::begin(shift), std::end(shift));
    // Both values have to occur, and no others.
    EXPECT_EQ(values, (std::set<int>{27, 28}));
}

TEST(StylerShift, FetchBendsTheAngleByDepthAndDropsTheBlock) {
    std::vector<std::uint32_t> map(65536);
    for (std::size_t i = 0; i < map.size(); ++i) {
        map[i] = static_cast<std::uint32_t>(i);
    }
    std::int32_t shift[kStylerShiftRows];
    for (int v = 0; v < kStylerShiftRows; ++v) {
        shift[v] = v - 100;
    }
    const std::uint32_t entries[3] = {0x0003FFF0u, 0x00000A05u, 0x00000010u};
    std::uint32_t out[3];
    // The entry's v picks the shift: 0xFF gives 155, 0x0A gives -90 and 0 gives -100. The sum
    // keeps 16 bits, so 0xFFF0 + 155 wraps to 0x008B and 16 - 100 = -84 becomes 0xFFAC.
    stylerFetch(out, map.data(), entries, shift, 3);
    EXPECT_EQ(out[0], (0xFFF0u + 0xFFu - 100u) & 0xFFFFu);  // block 3 dropped
    EXPECT_EQ(out[1], 0x0A05u + 0x0Au - 100u);
    EXPECT_EQ(out[2], (0x0010u - 100u) & 0xFFFFu);  // wraps below 0
}

TEST_F(Tunnels, StylerBendsTheRadialTableByDepth) {
    addIdentityMap("map");
    Layer32bpp& target = addLayer32("target", 8, 6);
    create<StylerTunnel32bpp>("stylerTunnel32bpp target map")->run(0.0f);
    // At t = 0 every depth row is shifted by 17.
    std::uint32_t radial[8 * 6];
    buildTunnelOffsets(radial, 8, 6, 4, 3, 1.0f, 4096.0f, 4.0f);
    // A carry out of u goes on into v, so the 17 is added to the whole 16-bit entry.
    for (int i = 0; i < 8 * 6; ++i) {
        EXPECT_EQ(target.pixels32()[i], (radial[i] + 17u) & 0xFFFFu) << i;
    }
}

TEST_F(Tunnels, CorridorCentreIsLitFully) {
    // Amplitude 0 keeps the vanishing point on the screen centre.
    addIndexed8("map8", 256, 256, [](int i) { return static_cast<std::uint8_t>(i + 3); });
    addIdentityMap("lut");
    Layer32bpp& target = addLayer32("target", 16, 12);
    create<MorvenCouloir32bpp>("morvenCouloir32bpp target map8 lut constFloat 0 constFloat 2")
        ->run(1.5f);
    // Centre entry 0 moved by trunc(2 * 1.5) = 3 rows: texel (0x0300 + 3) & 255,
    // under light 255.
    EXPECT_EQ(target.pixels32()[6 * 16 + 8], 255u * 256u + 3u);
}

TEST_F(Tunnels, TooSmallResourcesAreRejectedByName) {
    addLayer32("target", 8, 4);
    addLayer8("target8", 8, 4);
    addLayer32("map", 256, 256);
    addLayer32("small", 255, 256);
    addLayer8("map8", 256, 256);
    addLayer8("small8", 256, 128);
    addLayer8("light", 8, 4);
    addLayer8("lightSmall", 8, 3);
    addOffsets("offsets", 8, 4, [](int) { return 0u; });
    addOffsets("offsetsWide", 9, 4, [](int) { return 0u; });
    // small has 255 x 256 = 65280 pixels, 256 too few. Offsets must match the target's size
    // exactly: 9 x 4 has entries to spare, but entry i belongs to pixel i, so a wider table would
    // skew the rows.
    const struct {
        const char* line;
        ComponentFactory create;
        const char* component;
        const char* message;
    } cases[] = {
        {"tunnel32bpp target small offsets constVector2 0 0", &createComponent<Tunnel32bpp>,
         "Tunnel32bpp", "map32bpp small (255x256) must hold at least 65536 pixels"},
        {"tunnel32bpp target map offsetsWide constVector2 0 0", &createComponent<Tunnel32bpp>,
         "Tunnel32bpp",
         "offset32bpp offsetsWide (9x4) must have the size of target32bpp target (8x4)"},
        {"tunnel8bpp target8 small8 offsets constVector2 0 0", &createComponent<Tunnel8bpp>,
         "Tunnel8bpp", "map8bpp small8 (256x128)"},
        {"tunnelLighted32bpp target map8 lightSmall map offsets constVector2 0 0",
         &createComponent<TunnelLighted32bpp>, "TunnelLighted32bpp",
         "lightmap8bpp lightSmall (8x3)"},
        {"tunnelLighted32bpp target map8 light small offsets constVector2 0 0",
         &createComponent<TunnelLighted32bpp>, "TunnelLighted32bpp", "lut32bpp small (255x256)"},
        {"multiTunnels32bpp target small constVector2 0 0 2", &createComponent<MultiTunnels32bpp>,
         "MultiTunnels32bpp", "map32bpp small"},
        {"multiTunnels32bpp target map constVector2 0 0 65", &createComponent<MultiTunnels32bpp>,
         "MultiTunnels32bpp", "numTunnels 65 is above 64"},
        {"stylerTunnel32bpp target small", &createComponent<StylerTunnel32bpp>, "StylerTunnel32bpp",
         "map32bpp small"},
        {"morvenCouloir32bpp target small8 map constFloat 1 constFloat 1",
         &createComponent<MorvenCouloir32bpp>, "MorvenCouloir32bpp", "map8bpp small8"},
        {"morvenCouloir32bpp target map8 small constFloat 1 constFloat 1",
         &createComponent<MorvenCouloir32bpp>, "MorvenCouloir32bpp", "lut32bpp small"},
    };
    for (const auto& c : cases) {
        // The exception is caught here because its text is checked too: it is the same for each
        // cause, and the cause itself is in the log.
        try {
            create(c.create, c.line);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const error& e) {
            EXPECT_EQ(e.message(), std::string(c.component) + " : bad parameters");
        }
        EXPECT_NE(
            logText().find(std::string("Fatal: ") + c.component + " (main.txt) : " + c.message),
            std::string::npos)
            << c.line;
    }
}

class NubisTunnel : public TunnelWarperFixture {
protected:
    static int litPixels(const Layer32bpp& layer) {
        int n = 0;
        for (int i = 0; i < layer.width * layer.height; ++i) {
            n += layer.pixels32()[i] != 0;
        }
        return n;
    }
};

TEST_F(NubisTunnel, DrawsTheRingTunnelAtThirtyStepsASecondInsideAnInsetWindow) {
    Layer32bpp& target = addLayer32("target", 160, 120);
    Repository::instance().add(std::make_unique<ColorSymbol>(Color{0x00FFFFFF}), "white");
    // Mode 0 until 10.25 s, then 32.
    auto rendu = std::make_unique<KeytrackInt>(3, kInterpolationSquare);
    rendu->times[1] = 10.25f;
    rendu->values[1] = 32;
    rendu->times[2] = 20.0f;
    rendu->values[2] = 32;
    Repository::instance().add(std::make_unique<KeytrackIntSymbol>(std::move(rendu)), "rendu");
    auto tunnel = create<NubisTunnel32bpp>("nubisTunnel32bpp target white rendu");
    tunnel->run(10.0f);
    EXPECT_EQ(litPixels(target), 0);
    tunnel->run(10.5f);
    EXPECT_GT(litPixels(target), 0);
    // The same frame from the kernel, 30 steps a second, clipped to the
    // inset window: the frame drawn in mode 0 advanced the segments too.
    test::GuardedLayer expected(160, 120);
    RingTunnel kernel(0x00FFFFFF);
    ClipWindow clip(expected.layer());
    // The bounds come as top, bottom, left, right, here 1, 116, 1 and 157.
    clip.setBounds(1, 120 - 4, 1, 160 - 3);
    // 10 s and 10.5 s are 300 and 315 steps. The kernel needs both updates, because the second
    // moves the segments on from where the first left them.
    kernel.update(300.0f);
    kernel.update(315.0f);
    kernel.draw(expected.layer(), clip);
    EXPECT_EQ(std::memcmp(target.pixels, expected.layer().pixels, 160 * 120 * 4), 0);
}

TEST(RingTunnel, AdvancesEveryPairAndRespawnsPassedSegmentsAtTheFarEnd) {
    // T = 30 is s = 15: every pair moved 60 nearer, none passed.
    RingTunnel first(0x00FFFFFF);
    first.update(30.0f);
    EXPECT_FLOAT_EQ(first.lastScaledTime, 15.0f);
    // Depth falls by 4 for each unit of s since the last update: 4 * 15 = 60. Points come in
    // pairs, the head at an even index and the tail, one nearer, after it.
    EXPECT_FLOAT_EQ(first.points[0].z, 256.0f - 60.0f);
    EXPECT_FLOAT_EQ(first.points[1].z, 255.0f - 60.0f);
    EXPECT_EQ(first.ramp[0], 0u);
    // Entry 31 is 31 / 32 of the colour: 255 * 31 / 32 = 247.03, cut to 0xF7.
    EXPECT_EQ(first.ramp[31], 0x00F7F7F7u);

    RingTunnel tunnel(0x00FFFFFF);
    // s = 63.5: the first pair's tail (z 255) drops to 1.0 and respawns.
    tunnel.update(127.0f);
    // The move is 4 * 63.5 = 254. A passed pair restarts at 255 for the tail and 256 for the head,
    // plus the depth its tail had left: 255 + 1 = 256 and 256 + 1 = 257. Adding that rest keeps
    // the spacing, as the next pair, with its tail at -1, lands at 254, still 2 nearer.
    EXPECT_FLOAT_EQ(tunnel.points[1].z, 256.0f - 1.0f + 1.0f);
    EXPECT_FLOAT_EQ(tunnel.points[0].z, 256.0f + 1.0f);
    // A respawned pair takes its sway from the current s.
    EXPECT_FLOAT_EQ(tunnel.sway[1].sx, 41.0f * std::sin(63.5f * 0.05f));
    // The second pair's tail went to -1: it respawns by the same amount.
    EXPECT_FLOAT_EQ(tunnel.points[3].z, 255.0f - 1.0f);
    EXPECT_FLOAT_EQ(tunnel.points[2].z, 256.0f - 1.0f);
    // A small step moves every pair nearer without respawning.
    RingTunnel slow(0x00FFFFFF);
    slow.update(2.0f);
    EXPECT_FLOAT_EQ(slow.points[1].z, 255.0f - 4.0f);
    EXPECT_FLOAT_EQ(slow.points[1].x, 0.0f);
}

TEST(RingTunnel, OnATinyLayerStaysInside) {
    test::GuardedLayer g(4, 3);
    RingTunnel tunnel(0x00FFFFFF);
    ClipWindow clip(g.layer());
    // On the 4 x 3 layer the bottom bound is -1, above the top bound of 1, so no row is left to
    // draw in. Drawing has to cope with such a window in each of the 49 frames.
    clip.setBounds(1, g.layer().height - 4, 1, g.layer().width - 3);
    for (int f = 1; f < 50; ++f) {
        tunnel.update(static_cast<float>(f) * 10.0f);
        tunnel.draw(g.layer(), clip);
    }
    EXPECT_TRUE(g.guardsIntact());
}

}  // namespace
}  // namespace halvane
