/*
 * Fills 256 x 256 colour tables from palettes and colours. The shading and alpha builders go down
 * one column at a time with float running sums, while the palette product goes row by row in
 * integers. Each constructor reads its parameters in order, target first, then calls its builder
 * once.
 */
#include "components/LutBuilders.h"

#include "components/ComponentParameters.h"
#include "io/TextParser.h"

namespace halvane {

namespace {

// The channels of a pixel as floats, blue first.
struct Channels {
    float c[3];
};

// The top byte is dropped here, so palette alpha has no effect on a table.
Channels channelsOf(std::uint32_t p) {
    return {{static_cast<float>(p & 0xFF), static_cast<float>((p >> 8) & 0xFF),
             static_cast<float>((p >> 16) & 0xFF)}};
}

// The truncated running values as a pixel with alpha 0. The sums stay between
// two channel values, so they lie in 0-255.
std::uint32_t pixelOf(const Channels& v) {
    // The casts cut 1.5625 to 1, but the fraction stays in the running value for the next row.
    return static_cast<std::uint32_t>(v.c[0]) | (static_cast<std::uint32_t>(v.c[1]) << 8) |
           (static_cast<std::uint32_t>(v.c[2]) << 16);
}

// Writes `rows` rows of column c from the running values, stepping them by
// (to - from) * step after each row. Steps are multiples of 2^-8 of small
// integers, so the sums are exact.
void runColumn(std::uint32_t* column, Channels& running, const Channels& from, const Channels& to,
               float step, int rows) {
    Channels delta;
    for (int k = 0; k < 3; ++k) {
        delta.c[k] = (to.c[k] - from.c[k]) * step;
    }
    // running leaves this loop one step beyond the last row written, ready for a call that
    // continues the column.
    for (int r = 0; r < rows; ++r) {
        column[static_cast<std::ptrdiff_t>(r) * kLutSide] = pixelOf(running);
        for (int k = 0; k < 3; ++k) {
            running.c[k] += delta.c[k];
        }
    }
}

constexpr float kShadingStep = 0.0078125f;  // 1/128
constexpr float kAlphaStep = 0.00390625f;   // 1/256

// The target of a table builder, which must hold 256 x 256 pixels.
std::uint32_t* readLutTarget(Sequencer& sequencer, TextParser& parser, const char* component) {
    const Named<Layer32bpp> target = readLayer32(parser);
    // Only the pixel count is checked, not the shape: the builders put row r at r * 256 whatever
    // the layer's width.
    if (target->pixelCount() < kLutEntries) {
        rejectParameters(
            sequencer, component,
            "lookup table " + describe(target.name, *target) + " holds fewer than 256x256 pixels");
    }
    return target->pixels32();
}

}  // namespace

void buildShadingLut(std::uint32_t* lut, const Palette& palette, std::uint32_t dark,
                     std::uint32_t light) {
    const Channels darkC = channelsOf(dark);
    const Channels lightC = channelsOf(light);
    for (int c = 0; c < kLutSide; ++c) {
        const Channels p = channelsOf(palette.entries[c]);
        Channels running = darkC;
        // After 128 steps running equals p exactly, so the second call takes over at row 128
        // without a jump. A channel going from 0 over 200 to 255 steps by 1.5625, then by
        // 0.4296875, and holds 254 in row 255.
        runColumn(lut + c, running, darkC, p, kShadingStep, kLutSide / 2);
        runColumn(lut + c + (kLutSide / 2) * kLutSide, running, p, lightC, kShadingStep,
                  kLutSide / 2);
    }
}

void buildAlphaLut(std::uint32_t* lut, const Palette& a, const Palette& b) {
    for (int c = 0; c < kLutSide; ++c) {
        const Channels from = channelsOf(a.entries[c]);
        Channels running = from;
        // The last row is one step short of b: from 0 to 255 the step is 0.99609375, which gives
        // 127 in row 128 and 254 in row 255.
        runColumn(lut + c, running, from, channelsOf(b.entries[c]), kAlphaStep, kLutSide);
    }
}

void buildShadingLutPalette(std::uint32_t* lut, const Palette& dark, const Palette& light) {
    for (int i = 0; i < kLutSide; ++i) {
        const std::uint32_t d = dark.entries[i];
        std::uint32_t* row = lut + static_cast<std::ptrdiff_t>(i) * kLutSide;
        for (int j = 0; j < kLutSide; ++j) {
            const std::uint32_t l = light.entries[j];
            // Dark 128 by light 128 gives t = 16512 and (16512 + 64) >> 8 = 64.
            row[j] = productByte(d & 0xFF, l & 0xFF) |
                     (productByte((d >> 8) & 0xFF, (l >> 8) & 0xFF) << 8) |
                     (productByte((d >> 16) & 0xFF, (l >> 16) & 0xFF) << 16);
        }
    }
}

ShadingLut::ShadingLut(Sequencer& sequencer, TextParser& parser) {
    std::uint32_t* lut = readLutTarget(sequencer, parser, kClassName);
    // Separate statements keep the reads in parameter order; as arguments of one call they could
    // be evaluated in another order.
    const Palette& palette = *readPalette(parser);
    const std::uint32_t dark = readColor(parser)->value;
    const std::uint32_t light = readColor(parser)->value;
    buildShadingLut(lut, palette, dark, light);
}

ShadingLutPalette::ShadingLutPalette(Sequencer& sequencer, TextParser& parser) {
    std::uint32_t* lut = readLutTarget(sequencer, parser, kClassName);
    const Palette& dark = *readPalette(parser);
    const Palette& light = *readPalette(parser);
    buildShadingLutPalette(lut, dark, light);
}

AlphaLut::AlphaLut(Sequencer& sequencer, TextParser& parser) {
    std::uint32_t* lut = readLutTarget(sequencer, parser, kClassName);
    const Palette& a = *readPalette(parser);
    const Palette& b = *readPalette(parser);
    buildAlphaLut(lut, a, b);
}

}  // namespace halvane
