/*
 * Resolves palette and colour parameters to pointers once, in the constructors, and rewrites the
 * targets through them on each run. Track factors pass through clampBlendFactor before they reach
 * the blend kernels. Components that share a palette see each other's writes, so run order
 * matters: BlendPalette writes alpha 0, and an alpha setter has to run after it to have an effect.
 */
#include "components/PaletteComponents.h"

#include "components/ComponentParameters.h"
#include "components/PaletteKernels.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// Below this factor a channel result no longer fits a 32-bit integer.
constexpr float kLowestFactor = -8388608.0f;  // -2^23

constexpr std::uint32_t kColourChannels = 0x00FFFFFFu;

}  // namespace

float clampBlendFactor(float f) {
    if (!(f < 1.0f)) {
        return 1.0f;  // above 1, or NaN
    }
    // At -2^23 the largest channel step is 255 * 8388608 = 2139095040, still below 2^31.
    return f > kLowestFactor ? f : kLowestFactor;
}

// Members are initialised in the order the class declares them, which has to stay the order of the
// script parameters.
BlendColor::BlendColor(TextParser& parser)
    : target_(readColor(parser).value),
      background_(readColor(parser).value),
      foreground_(readColor(parser).value),
      factor_(aquireKeytrackFloat(parser)) {}

void BlendColor::run(float t) {
    const float f = clampBlendFactor(factor_->evaluate(t));
    target_->value = (target_->value & ~kColourChannels) |
                     blendChannels(background_->value, foreground_->value, f);
}

BlendPalette::BlendPalette(TextParser& parser)
    : target_(readPalette(parser).value),
      background_(readPalette(parser).value),
      foreground_(readPalette(parser).value),
      factor_(aquireKeytrackFloat(parser)) {}

void BlendPalette::run(float t) {
    blendPaletteEntries(*target_, *background_, *foreground_,
                        clampBlendFactor(factor_->evaluate(t)));
}

RotatePalette::RotatePalette(TextParser& parser)
    : target_(readPalette(parser).value),
      source_(readPalette(parser).value),
      shift_(aquireKeytrackInt(parser)) {}

void RotatePalette::run(float t) {
    // When target and source are the same palette, each run turns the result of the one before.
    rotatePaletteEntries(*target_, *source_, shift_->evaluate(t));
}

// The cast keeps the low byte, so 300 becomes 44.
SetPaletteAlpha::SetPaletteAlpha(TextParser& parser)
    : target_(readPalette(parser).value), value_(static_cast<std::uint8_t>(parser.readInt())) {}

void SetPaletteAlpha::run(float) {
    const std::uint32_t alpha = static_cast<std::uint32_t>(value_) << 24;
    for (std::uint32_t& entry : target_->entries) {
        entry = (entry & kColourChannels) | alpha;
    }
}

SetPaletteAlphagradient::SetPaletteAlphagradient(TextParser& parser)
    : target_(readPalette(parser).value) {}

void SetPaletteAlphagradient::run(float) {
    for (int k = 0; k < Palette::kSize; ++k) {
        target_->entries[k] =
            (target_->entries[k] & kColourChannels) | (static_cast<std::uint32_t>(k) << 24);
    }
}

}  // namespace halvane
