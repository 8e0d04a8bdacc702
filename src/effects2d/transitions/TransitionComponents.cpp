#include "effects2d/transitions/TransitionComponents.h"

#include <algorithm>
#include <string>

#include "components/ComponentChecks.h"
#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "pixels/Layer8bpp.h"
#include "pixels/RenderMode.h"

namespace halvane {

namespace {

// trunc(256 t), kept within a range where every comparison with a pattern
// byte plus or minus a radius of at most 127 gives the same answer.
int thresholdOf(float t) {
    return std::clamp(Layer::truncateToInt(256.0 * t), -1024, 1024);
}

// Target, buffer and pattern of one transition line, checked against the
// target's size; the state reads them.
void readPatternLayers(const Sequencer& sequencer, TextParser& parser, const char* className,
                       Layer32bpp*& target, const Layer32bpp*& buffer, PatternState& state) {
    const Named<Layer32bpp> t = readLayer32(parser);
    requireLayerSize(sequencer, className, {"target32bpp", t}, 1, 1);
    const Named<Layer32bpp> b = readLayer32(parser);
    requireLayerSize(sequencer, className, {"buffer", b}, t->width, t->height);
    const Named<Layer8bpp> pattern = readLayer8(parser);
    // The pattern is read with the target's width as stride.
    requirePixelsOf(sequencer, className, {"layer8bpp", pattern}, {"target32bpp", t});
    target = t.value;
    buffer = b.value;
    state.width = target->width;
    state.height = target->height;
    state.patternPixels = pattern->pixels8();
    state.refreshBuffer(*buffer);
}

// From t = 1 on the target holds the first W x H buffer pixels.
bool finished(float t, Layer32bpp& target, const Layer32bpp& buffer) {
    if (t >= 1.0f) {
        target.copy(buffer.pixels32(), target.width * target.height, kModeNormal);
        return true;
    }
    return false;
}

}  // namespace

PatternTransitionBool32bpp::PatternTransitionBool32bpp(Sequencer& sequencer, TextParser& parser) {
    readPatternLayers(sequencer, parser, kClassName, target_, buffer_, state_);
}

void PatternTransitionBool32bpp::run(float t) {
    if (finished(t, *target_, *buffer_)) {
        return;
    }
    state_.refreshBuffer(*buffer_);
    patternStepBool(target_->pixels32(), state_, Layer::truncateToInt(256.0 * t) & 0xFF);
}

PatternTransitionAdd32bpp::PatternTransitionAdd32bpp(Sequencer& sequencer, TextParser& parser) {
    readPatternLayers(sequencer, parser, kClassName, target_, buffer_, state_);
    state_.palette = readPalette(parser)->entries;
    radius_ = parser.readInt();
    if (radius_ > kMaxRadius) {
        rejectParameters(
            sequencer, kClassName,
            "rayon " + std::to_string(radius_) + " is above " + std::to_string(kMaxRadius));
    }
    // Any radius below -1024 leaves every pixel alone, as -1024 does; the
    // bound keeps thr + radius within range.
    radius_ = std::max(radius_, -4096);
}

void PatternTransitionAdd32bpp::run(float t) {
    if (finished(t, *target_, *buffer_)) {
        return;
    }
    state_.refreshBuffer(*buffer_);
    patternStepAdd(target_->pixels32(), state_, thresholdOf(t), radius_);
}

PatternTransitionAlpha32bpp::PatternTransitionAlpha32bpp(Sequencer& sequencer, TextParser& parser) {
    readPatternLayers(sequencer, parser, kClassName, target_, buffer_, state_);
}

void PatternTransitionAlpha32bpp::run(float t) {
    if (finished(t, *target_, *buffer_)) {
        return;
    }
    state_.refreshBuffer(*buffer_);
    patternStepAlpha(target_->pixels32(), state_, thresholdOf(t));
}

}  // namespace halvane
