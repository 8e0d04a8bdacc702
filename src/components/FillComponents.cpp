/*
 * Each constructor reads its parameters in script order, and run then applies one operation across
 * the target's full pixel count. A colour held as a pointer is read again on each run, so later
 * changes to it show, while FadeColors32bpp keeps plain values. The two fades derive their colour
 * or mode from the time in static functions that use no object state.
 */
#include "components/FillComponents.h"

#include <cmath>

#include "components/ComponentParameters.h"
#include "components/LayerKernels.h"
#include "io/TextParser.h"
#include "pixels/RenderMode.h"
#include "resources/Parameters.h"

namespace halvane {

// Initialisers run in the order the members are declared, not the order written here. The two
// agree, and the parser reads depend on it: reordering the fields in the header would hand tokens
// to the wrong members.
FillColor32bpp::FillColor32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      colour_(readColor(parser).value),
      mode_(aquireKeytrackInt(parser)) {}

void FillColor32bpp::run(float t) {
    target_->fill(colour_->value, target_->pixelCount(), mode_->evaluate(t));
}

FillColorAlphamap32bpp::FillColorAlphamap32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    colour_ = readColor(parser).value;
    const Named<Layer8bpp> alphamap = readLayer8(parser);
    // fillAlphamap gets the target's count for both layers, so a smaller map would be read past
    // its end. Pixel counts alone are compared; widths may differ.
    if (alphamap->pixelCount() < target->pixelCount()) {
        rejectParameters(sequencer, kClassName,
                         "alpha map " + describe(alphamap.name, *alphamap) +
                             " holds fewer pixels than target " + describe(target.name, *target));
    }
    target_ = target.value;
    alphamap_ = alphamap.value;
}

void FillColorAlphamap32bpp::run(float) {
    target_->fillAlphamap(colour_->value, target_->pixelCount(), alphamap_->pixels8());
}

// The cast keeps the low eight bits of the number: 256 becomes 0 and -1 becomes 255.
FillColor8bpp::FillColor8bpp(TextParser& parser)
    : target_(readLayer8(parser).value), value_(static_cast<std::uint8_t>(parser.readInt())) {}

void FillColor8bpp::run(float) {
    target_->fill8(value_, target_->pixelCount());
}

FillAlphachannel32bpp::FillAlphachannel32bpp(TextParser& parser)
    : target_(readLayer32(parser).value), value_(static_cast<std::uint8_t>(parser.readInt())) {}

void FillAlphachannel32bpp::run(float) {
    setAlphaBytes(target_->pixels32(), target_->pixelCount(), value_);
}

FadeColors32bpp::FadeColors32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      background_(readColor(parser)->value),
      foreground_(readColor(parser)->value),
      mode_(aquireKeytrackInt(parser)) {}

std::uint32_t FadeColors32bpp::colourAt(std::uint32_t background, std::uint32_t foreground,
                                        float t) {
    const float f = t < 1.0f ? t : 1.0f;  // a NaN time counts as the end
    std::uint32_t colour = background & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float b = static_cast<float>((background >> shift) & 0xFF);
        const float g = static_cast<float>((foreground >> shift) & 0xFF);
        // A negative time would leave the byte range; keep the channel in it.
        float v = (g - b) * f + b;
        // With b = 200 and g = 100, t = 0.5 gives 150, but t = -2 gives 400, which would spill
        // into the next channel once shifted.
        v = v > 255.0f ? 255.0f : (v >= 0.0f ? v : 0.0f);
        colour |= static_cast<std::uint32_t>(v) << shift;
    }
    return colour;
}

void FadeColors32bpp::run(float t) {
    target_->fill(colourAt(background_, foreground_, t), target_->pixelCount(), mode_->evaluate(t));
}

FadeLayer32bpp::FadeLayer32bpp(TextParser& parser)
    : target_(readLayer32(parser).value), colour_(readColor(parser).value) {}

int FadeLayer32bpp::modeAt(float t) {
    if (t > 1.0f) {
        return kModeNormal;
    }
    // Negative times give no valid mode and draw nothing.
    const double level = std::trunc(t * 32.0 + 1.0);
    // t = 0 gives 1 and t = 0.5 gives 17. A NaN time fails both comparisons and ends at kModeOff.
    return level >= 0.0 ? static_cast<int>(level) : kModeOff;
}

void FadeLayer32bpp::run(float t) {
    target_->fill(colour_->value, target_->pixelCount(), modeAt(t));
}

}  // namespace halvane
