// Layers and their operations on tiny buffers, unit conversions, the clip
// window, the depth buffer and the offsets table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/Error.h"
#include "pixels/ClipWindow.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/LayerRle.h"
#include "pixels/OffsetsTable.h"
#include "pixels/RenderMode.h"
#include "pixels/Zbuffer.h"

namespace halvane {
namespace {

// The two values differ in every byte, so a pixel of the background can't be mistaken for ink.
constexpr std::uint32_t kBack = 0xCAFEBABE;
constexpr std::uint32_t kInk = 0x00123456;

// Columns and rows of a layer that hold the ink.
int countInk(const Layer32bpp& layer) {
    // The result is one total over the whole buffer. Each comparison adds 1 or 0, and the caller
    // compares the sum with columns times rows.
    int n = 0;
    for (int i = 0; i < layer.pixelCount(); ++i)
        n += layer.pixels32()[i] == kInk;
    return n;
}

// The position goes into the layer and the size into the call. The drawn counts are the expected
// rectangle after clipping, and both are 0 when nothing may be drawn.
struct BlitCase {
    int posX, posY, w, h;
    int drawnColumns, drawnRows;
};

// The block is clipped at the right and bottom edges; a block starting left of
// or above the layer, or past its end, is not drawn at all.
TEST(Layer32bpp, BlitAndFillRectClipOnlyAtRightAndBottom) {
    // The room left decides the size: at row 6 of 8, a height of 100 leaves 2 rows. With posX = 2
    // and w = 0x7FFFFFFF the sum posX + w would overflow an int, yet 60 - 2 = 58 columns are
    // expected. Zero and negative sizes draw nothing.
    const BlitCase cases[] = {
        {50, 0, 40, 3, 10, 3},  // posX = width - 10, w = 40: ten columns
        {-1, 0, 40, 3, 0, 0},  {0, -1, 4, 4, 0, 0},          {60, 0, 1, 1, 0, 0},
        {0, 8, 1, 1, 0, 0},    {0, 0, 60, 8, 60, 8},         {59, 7, 5, 5, 1, 1},
        {3, 2, 0, 2, 0, 0},    {3, 2, 2, 0, 0, 0},           {3, 2, 4, -1, 0, 0},
        {10, 6, 4, 100, 4, 2}, {2, 3, 0x7FFFFFFF, 1, 58, 1},
    };
    // The source has 64 columns and 100 rows, enough for each block after clipping. The view with
    // the huge width reads only the 58 columns that remain.
    const std::vector<std::uint32_t> source(64 * 100, kInk);
    for (const BlitCase& c : cases) {
        // Both operations start at posX, posY and must clip alike, so each case runs once through
        // blit and once through fillRect.
        for (bool useFill : {false, true}) {
            Layer32bpp layer(60, 8);
            layer.fill(kBack, layer.pixelCount(), kModeNormal);
            layer.posX = c.posX;
            layer.posY = c.posY;
            if (useFill) {
                layer.fillRect(c.w, c.h, kInk, kModeNormal);
            } else {
                layer.blit(ConstPixelView32(source.data(), c.w, c.h, 64), kModeNormal);
            }
            SCOPED_TRACE(testing::Message() << (useFill ? "fillRect" : "blit") << " at " << c.posX
                                            << "," << c.posY << " size " << c.w << "x" << c.h);
            // The total alone can't show where the ink went. Together with the first and last
            // pixel of the rectangle it fixes the position too. For the first case the last index
            // is 2 * 60 + 50 + 10 - 1 = 179.
            ASSERT_EQ(countInk(layer), c.drawnColumns * c.drawnRows);
            if (c.drawnRows > 0) {
                const std::uint32_t* p = layer.pixels32();
                EXPECT_EQ(p[c.posY * 60 + c.posX], kInk);
                EXPECT_EQ(p[(c.posY + c.drawnRows - 1) * 60 + c.posX + c.drawnColumns - 1], kInk);
            }
        }
    }
}

TEST(Layer32bpp, BlitStepsRowsBySourcePitchAndAppliesTheMode) {
    // A 3 x 2 block taken from a source of pitch 5.
    const std::uint32_t source[] = {0x00101010, 0x00202020, 0x00303030, 9, 9,
                                    0x00404040, 0x00505050, 0x00606060, 9, 9};
    Layer32bpp layer(4, 3);
    layer.fill(0x00010101, 12, kModeNormal);
    layer.posX = 1;
    layer.posY = 1;
    // Each byte is added in full 8 bits here: 0x10 + 0x01 gives 0x11. The 7-bit pixel operation
    // for the same mode drops bit 0 and would give 0x10.
    layer.blit(ConstPixelView32(source, 3, 2, 5), kModeAdd);
    const std::uint32_t* p = layer.pixels32();
    EXPECT_EQ(p[0], 0x00010101u);
    // Index 5 is row 1, column 1 of the 4-wide layer, the first drawn pixel. Indices 0 and 8 lie
    // outside the block and keep the background.
    EXPECT_EQ(p[5], 0x00111111u);
    EXPECT_EQ(p[7], 0x00313131u);
    EXPECT_EQ(p[9], 0x00414141u);
    EXPECT_EQ(p[11], 0x00616161u);
    EXPECT_EQ(p[8], 0x00010101u);
}

TEST(Layer32bpp, FillCopyAndAlphaOperations) {
    Layer32bpp layer(4, 1);
    layer.fill(0, 4, kModeNormal);
    const std::uint32_t src[] = {0x00FFFFFF, 0x10FFFFFF, 0x20FFFFFF, 0x00FFFFFF};
    // The source alpha picks the weight per pixel: 0 leaves the target, 0x10 is level 16 and gives
    // 0xFF / 2 = 0x7F, and 0x20 or more copies the whole pixel with its alpha byte.
    layer.copyAlphachannel(src, 4);
    const std::uint32_t* p = layer.pixels32();
    EXPECT_EQ(p[0], 0u);
    EXPECT_EQ(p[1], 0x007F7F7Fu);
    EXPECT_EQ(p[2], 0x20FFFFFFu);

    // The map bytes take the role of the alpha. A value of 8 is level 8, where a white source over
    // black gives 0xFF / 4 = 0x3F, and 32 and 255 both mean fully opaque.
    const std::uint8_t map[] = {0, 8, 32, 255};
    layer.fill(0, 4, kModeNormal);
    layer.fillAlphamap(0x00FFFFFF, 4, map);
    EXPECT_EQ(p[0], 0u);
    EXPECT_EQ(p[1], 0x003F3F3Fu);
    EXPECT_EQ(p[2], 0x00FFFFFFu);
    EXPECT_EQ(p[3], 0x00FFFFFFu);

    layer.fill(0, 4, kModeNormal);
    // Starting at map + 1 pairs the weights 8, 32, 255 with the first three source pixels. The
    // source's own alpha plays no part in the weighting: the first pixel has alpha 0 and is still
    // drawn at level 8.
    layer.copyAlphamap(src, 3, map + 1);
    EXPECT_EQ(p[0], 0x003F3F3Fu);
    EXPECT_EQ(p[1], 0x10FFFFFFu);
    EXPECT_EQ(p[2], 0x20FFFFFFu);
    EXPECT_EQ(p[3], 0u);  // beyond the count

    Palette palette;
    palette[0] = 0x00000001;
    palette[7] = 0x00070707;
    palette[255] = 0xFFFFFFFF;
    const std::uint8_t indices[] = {7, 255, 0};
    // Refilling with the background makes the untouched fourth pixel visible after an expansion of
    // only three indices.
    layer.fill(kBack, 4, kModeNormal);
    layer.expandPalette(indices, palette, 3);
    EXPECT_EQ(p[0], 0x00070707u);
    EXPECT_EQ(p[1], 0xFFFFFFFFu);
    EXPECT_EQ(p[2], 0x00000001u);
    EXPECT_EQ(p[3], kBack);

    // Copying two pixels must leave the third one as the palette expansion wrote it.
    layer.copy(src, 2, kModeNormal);
    EXPECT_EQ(p[1], src[1]);
    EXPECT_EQ(p[2], 0x00000001u);
}

TEST(Layer, WholeBufferOperationsStopAtTheLayersEnd) {
    // The layer has 6 pixels and each call asks for 100. The sources really hold 100 entries, so
    // reads stay valid and a missing limit would show as a write past the layer, which a sanitizer
    // reports.
    Layer32bpp layer(3, 2);
    const std::vector<std::uint32_t> source(100, kInk);
    const std::vector<std::uint8_t> map(100, 255);
    layer.fill(kInk, 100, kModeNormal);
    layer.copy(source.data(), 100, kModeAdd);
    layer.fillAlphamap(kInk, 100, map.data());
    layer.copyAlphamap(source.data(), 100, map.data());
    layer.copyAlphachannel(source.data(), 100);
    Palette palette;
    layer.expandPalette(map.data(), palette, 100);
    Layer8bpp bytes(3, 2);
    bytes.fill8(7, 100);
    bytes.copy8(map.data(), 100);
    // The last byte holds the copied 255, so a count that is too large is cut to the layer's size
    // and the call is not dropped.
    EXPECT_EQ(bytes.pixels8()[5], 255);
}

TEST(Layer8bpp, FillCopyAndClippedBlit) {
    Layer8bpp layer(5, 3);
    // Only the low byte of the fill value is used: 0x1234 stores 0x34.
    layer.fill8(0x1234, layer.pixelCount());
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(layer.pixels8()[i], 0x34);
    const std::uint8_t source[] = {1, 2, 3, 4, 5, 6, 7, 8};
    layer.copy8(source, 2);
    EXPECT_EQ(layer.pixels8()[1], 2);
    EXPECT_EQ(layer.pixels8()[2], 0x34);

    layer.fill8(0, 15);
    layer.posX = 3;
    layer.posY = 1;
    // Width 5 - 3 leaves 2 columns and height 3 - 1 leaves 2 rows. With a pitch of 4 the rows
    // start at values 1 and 5. The source holds only two rows, so the clip must also keep the
    // reads within them.
    layer.blit8(source, 4, 4, 4);  // clipped to 2 x 2
    const std::vector<std::uint8_t> want = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 5, 6};
    EXPECT_EQ(std::vector<std::uint8_t>(layer.pixels8(), layer.pixels8() + 15), want);
    // A block starting left of the layer is skipped whole, so the buffer must still equal the
    // earlier result.
    layer.posX = -1;
    layer.blit8(source, 2, 2, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(layer.pixels8(), layer.pixels8() + 15), want);
}

TEST(Layer, FieldsAndUnitConversions) {
    Layer32bpp layer(640, 480);
    EXPECT_EQ(layer.centreX, 320);
    EXPECT_EQ(layer.centreY, 240);
    EXPECT_FLOAT_EQ(layer.unitX, 2.0f / 640);
    EXPECT_EQ(layer.posX, 0);
    // The unit range -1 to 1 maps to 0 to width, as (v + 1) * 320 with the fraction cut off. For
    // -0.9999 that is about 0.03, so pixel 0.
    EXPECT_EQ(layer.toPixelX(-1.0f), 0);
    EXPECT_EQ(layer.toPixelX(1.0f), 640);
    EXPECT_EQ(layer.toPixelX(-0.9999f), 0);
    EXPECT_EQ(layer.toPixelY(0.0f), 240);
    EXPECT_EQ(layer.toPixelX(-1.5f), -160);  // toward zero
    // 320 * 0.69999998807907... in double; a float product would round up to 224.
    EXPECT_EQ(layer.toPixelX(-0.3f), 223);
    // Results outside the int range stick to its limits and NaN becomes 0. A bare float-to-int
    // conversion of such values would be undefined in C++.
    EXPECT_EQ(layer.toPixelX(1e30f), INT32_MAX);
    EXPECT_EQ(layer.toPixelY(-1e30f), INT32_MIN);
    EXPECT_EQ(layer.toPixelX(std::nanf("")), 0);
    EXPECT_FLOAT_EQ(layer.toUnitX(0), -1.0f);
    EXPECT_FLOAT_EQ(layer.toUnitY(480), 1.0f);
    // Odd sizes round the centre down: 5 / 2 = 2 and 3 / 2 = 1.
    Layer8bpp odd(5, 3);
    EXPECT_EQ(odd.centreX, 2);
    EXPECT_EQ(odd.centreY, 1);
}

TEST(Layer, ExternalMemoryAndRleLayers) {
    std::vector<std::uint32_t> frame(8 * 4, 0);
    {
        // The layer covers elements 8 to 23 of a buffer it doesn't own, hence ownsSlot is 0.
        // Elements 7 and 24 border it and show that a full fill stays inside.
        Layer32bpp screen(frame.data() + 8, 8, 2);  // starting at row 1
        EXPECT_EQ(screen.ownsSlot, 0);
        screen.fill(kInk, screen.pixelCount(), kModeNormal);
    }
    EXPECT_EQ(frame[7], 0u);
    EXPECT_EQ(frame[8], kInk);
    EXPECT_EQ(frame[23], kInk);
    EXPECT_EQ(frame[24], 0u);

    LayerRle rle(320, 200, 0);
    EXPECT_EQ(rle.width, 320);
    EXPECT_EQ(rle.byteCount(), 0);
    EXPECT_EQ(rle.ownsSlot, 0);
}

TEST(Layer, InvalidSizesAreRejected) {
    EXPECT_THROW(Layer32bpp(-1, 4), error);
    EXPECT_THROW(Layer8bpp(4, -4), error);
    // 65536 * 65536 is 2^32 pixels, which no 32-bit int can hold, so the size has to be refused.
    EXPECT_THROW(Layer32bpp(65536, 65536), error);
    EXPECT_THROW(LayerRle(4, 4, -1), error);
    // A layer without pixels is allowed. Its unitX is 0 where 2 / width would divide by zero, and
    // a fill of zero pixels must do nothing.
    Layer32bpp empty(0, 0);
    EXPECT_EQ(empty.unitX, 0.0f);
    empty.fill(kInk, empty.pixelCount(), kModeNormal);
}

// Each advance adds 0x01000000 to the stamp, so 127 steps reach 0x7F000000. The next step returns
// it to 0 and clears the buffer at the same moment.
TEST(Zbuffer, ClearsOnCreationAndEvery128Frames) {
    Zbuffer z(4, 2);
    EXPECT_EQ(z.frameStamp, 0u);
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(z.buffer.pixels32()[i], 0u);
    // This planted value is the probe: it must survive 127 advances and vanish on the 128th.
    z.buffer.pixels32()[5] = 0x12345678;
    for (int i = 0; i < 127; ++i)
        z.advance();
    EXPECT_EQ(z.frameStamp, 0x7F000000u);
    EXPECT_EQ(z.buffer.pixels32()[5], 0x12345678u);  // not cleared in between
    z.advance();
    EXPECT_EQ(z.frameStamp, 0u);
    EXPECT_EQ(z.buffer.pixels32()[5], 0u);
    z.advance();
    EXPECT_EQ(z.frameStamp, 0x01000000u);
}

TEST(OffsetsTable, CombinesUAndVMaps) {
    Layer8bpp u(3, 2), v(3, 2);
    for (int i = 0; i < 6; ++i) {
        u.pixels8()[i] = static_cast<std::uint8_t>(0x10 + i);
        v.pixels8()[i] = static_cast<std::uint8_t>(0xF0 + i);
    }
    // Each entry is the v byte shifted up by 8, joined with the u byte. With u = 0x12 and v = 0x34
    // the entry is 0x3412.
    u.pixels8()[4] = 0x12;
    v.pixels8()[4] = 0x34;
    OffsetsTable table(u, v);
    EXPECT_EQ(table.width, 3);
    EXPECT_EQ(table.pixels32()[4], 0x3412u);
    EXPECT_EQ(table.pixels32()[0], 0xF010u);
    EXPECT_EQ(table.pixels32()[5], 0xF515u);

    // Both layers have 6 pixels, so this shows that width and height must match, not just the
    // pixel count.
    Layer8bpp other(2, 3);
    EXPECT_THROW({ OffsetsTable mismatched(u, other); }, error);
}

TEST(ClipWindow, BoundsAndOutcodes) {
    Layer8bpp layer(320, 201);
    ClipWindow clip(layer);
    // Maxima are inclusive, one less than the size, and the centre comes from them: 319 / 2 = 159,
    // not 160.
    EXPECT_EQ(clip.xMax, 319);
    EXPECT_EQ(clip.yMax, 200);
    EXPECT_EQ(clip.centreX, 159);
    EXPECT_EQ(clip.halfHeight, 100);

    // The vertical bounds come first: y runs from 10 to 20 and x from 30 to 41. The centre is (30
    // + 41) / 2 = 35 and the half width (41 - 30) / 2 = 5. The width stays that of the layer, 320.
    clip.setBounds(10, 20, 30, 41);
    EXPECT_EQ(clip.width, 320);
    EXPECT_EQ(clip.centreX, 35);
    EXPECT_EQ(clip.centreY, 15);
    EXPECT_EQ(clip.halfWidth, 5);
    EXPECT_EQ(clip.halfHeight, 5);

    // One bit marks each side: 8 left, 4 right, 2 above, 1 below. Points on a bound are inside and
    // give 0. A corner sets two bits, so (29, 9) gives 8 + 2 = 10.
    struct {
        int x, y, code;
    } const points[] = {{30, 10, 0}, {41, 20, 0}, {29, 15, 8}, {42, 15, 4}, {35, 9, 2},
                        {35, 21, 1}, {29, 9, 10}, {42, 21, 5}, {29, 21, 9}};
    for (const auto& p : points)
        EXPECT_EQ(clip.outcode(p.x, p.y), p.code) << p.x << "," << p.y;
}

}  // namespace
}  // namespace halvane
