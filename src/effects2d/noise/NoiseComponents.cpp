/*
 * Connects the noise effects to the sequencer: each constructor reads its layers, constants and
 * keytracks from the parser, and each run evaluates the tracks at time t and draws into the
 * target. The parser is read in sequence, so the order of the statements in a constructor is the
 * order of the parameters in the text. Helpers are sized from the target, which is therefore read
 * first.
 */
#include "effects2d/noise/NoiseComponents.h"

#include <algorithm>
#include <string>

#include "components/ComponentChecks.h"
#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// "target32bpp", which must hold pixels.
Layer32bpp* readTarget(const Sequencer& sequencer, TextParser& parser, const char* className) {
    // Shared by all the constructors here; the class name is passed along for the size check,
    // which asks for at least 1 x 1.
    const Named<Layer32bpp> target = readLayer32(parser);
    requireLayerSize(sequencer, className, {"target32bpp", target}, 1, 1);
    return target.value;
}

}  // namespace

ConcreteBands32bpp::ConcreteBands32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName);
    settings_.colour = readColor(parser)->value;
    settings_.minimumWidth = parser.readInt();
    settings_.maximumWidth = parser.readInt();
    coverTrack_ = aquireKeytrackFloat(parser);
    renduTrack_ = aquireKeytrackInt(parser);
}

// Only mode and cover follow the time; colour and widths stay as the constructor read them. Cover
// is held to at most 1.
void ConcreteBands32bpp::run(float t) {
    settings_.mode = renduTrack_->evaluate(t);
    settings_.cover = std::min(coverTrack_->evaluate(t), 1.0f);
    drawBands(*target_, settings_, t);
}

CanalPlus32bpp::CanalPlus32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName);
    source_ = readLayer32(parser).value;
    shifter_ = std::make_unique<RandomRowShifter>(target_->width, target_->height);
    amplitudeTrack_ = aquireKeytrackFloat(parser);
}

// The source is set and the shifts are generated before draw, on every run, so that draw works
// with the amplitude of this moment.
void CanalPlus32bpp::run(float t) {
    shifter_->setSource(*source_);
    shifter_->generate(amplitudeTrack_->evaluate(t));
    shifter_->draw(target_->pixels32());
}

CanalPlusFilter32bpp::CanalPlusFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName);
    source_ = readLayer32(parser).value;
    shifter_ = std::make_unique<WaveRowShifter>(target_->width, target_->height);
    amplitudeTrack_ = aquireKeytrackFloat(parser);
    frequencyTrack_ = aquireKeytrackFloat(parser);
}

// Amplitude and frequency are plain fields of the shifter and must be stored before generate,
// which gets only the time.
void CanalPlusFilter32bpp::run(float t) {
    shifter_->setSource(*source_);
    shifter_->amplitude = amplitudeTrack_->evaluate(t);
    shifter_->frequency = frequencyTrack_->evaluate(t);
    shifter_->generate(t);
    shifter_->draw(target_->pixels32());
}

NoiseLines32bpp::NoiseLines32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName);
    const std::uint32_t colour = readColor(parser)->value;
    flicker_ = std::make_unique<LineFlicker>(target_->width, target_->height, colour);
    renduTrack_ = aquireKeytrackInt(parser);
}

// The mode is evaluated on every run, while update changes the rows only once its period has
// passed; between those moments the same rows are drawn again.
void NoiseLines32bpp::run(float t) {
    flicker_->mode = renduTrack_->evaluate(t);
    flicker_->update(t);
    flicker_->draw(target_->pixels32());
}

AddCorners32bpp::AddCorners32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName);
    const std::uint32_t colour = readColor(parser)->value;
    const int radius = parser.readInt();
    // Tested here because CornerMask would cut a larger radius to its maximum without any message.
    if (radius > CornerMask::kMaxRadius) {
        rejectParameters(sequencer, kClassName,
                         "rayon " + std::to_string(radius) + " is above " +
                             std::to_string(CornerMask::kMaxRadius));
    }
    mask_ = std::make_unique<CornerMask>(target_->width, target_->height, colour, radius);
}

// The time is ignored: the mask is fixed at construction and painted again on each run.
void AddCorners32bpp::run(float) {
    mask_->draw(target_->pixels32());
}

}  // namespace halvane
