#pragma once

// Components that build a 256 x 256 lookup table (a Layer32bpp used as a
// table: entry (row r, column c) is pixel r * 256 + c) once, at creation,
// from the palettes and colours as they are then. Their run does nothing.

#include <cstdint>

#include "pixels/Layer32bpp.h"
#include "pixels/Palette.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

inline constexpr int kLutSide = 256;
inline constexpr int kLutEntries = kLutSide * kLutSide;

// The table builders; lut holds kLutEntries pixels.
//
// Shading: column c runs from dark (row 0) to palette[c] (row 128) and on
// towards light (row 255 lies 127/128 of the way); running sums with the step
// 1/128, alpha 0.
void buildShadingLut(std::uint32_t* lut, const Palette& palette, std::uint32_t dark,
                     std::uint32_t light);
// Alpha: row r of column c holds a[c] blended r/256 of the way towards b[c];
// running sums with the step 1/256, alpha 0.
void buildAlphaLut(std::uint32_t* lut, const Palette& a, const Palette& b);
// Entry (row i, column j) is the channel-wise product dark[i] * light[j]
// brought back to a byte by a rounded division by 255 (so a white entry
// leaves the other colour unchanged and black gives black); alpha 0.
void buildShadingLutPalette(std::uint32_t* lut, const Palette& dark, const Palette& light);

// round(x * y / 255) for bytes x, y, without a division.
constexpr std::uint32_t productByte(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// "target Palette colorDark colorLight".
class ShadingLut : public Component {
public:
    static constexpr const char* kClassName = "ShadingLut";
    ShadingLut(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float) override {}
};

// "target PaletteDark PaletteLight".
class ShadingLutPalette : public Component {
public:
    static constexpr const char* kClassName = "ShadingLutPalette";
    ShadingLutPalette(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float) override {}
};

// "target Palette1 Palette2".
class AlphaLut : public Component {
public:
    static constexpr const char* kClassName = "AlphaLut";
    AlphaLut(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float) override {}
};

}  // namespace halvane
