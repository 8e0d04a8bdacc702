/*
 * Writes a text with a picture font on each run, in three layouts: a string with animated spacing,
 * letters flying in from scattered places, and letters sliding in along y. The constructors check
 * the font picture and the text once. Each run then evaluates the tracks, stores mode, scale and
 * position in the component's own Font, and draws from that.
 */
#include "components/TextComponents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Warnings.h"
#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// The font picture must give every one of the 36 cells at least one row.
Font readFont(const Sequencer& sequencer, const char* component, TextParser& parser) {
    const Named<Layer32bpp> image = readLayer32(parser);
    if (image->height < Font::kLetterCount || image->width < 1) {
        rejectParameters(sequencer, component,
                         "font picture " + describe(image.name, *image) + " needs at least " +
                             std::to_string(Font::kLetterCount) + " rows, one per letter");
    }
    Font font;
    font.image = image.value;
    font.letterCount = Font::kLetterCount;
    return font;
}

// The font has cells for A-Z and 0-9 only; '_' (and a space, which a script
// token cannot hold) draws nothing. Other characters draw nothing or another
// letter's cell, which is rarely what the author meant.
std::string checkedText(const char* component, std::string text) {
    // Collects each unsupported character once, so the warning doesn't repeat it.
    std::string odd;
    for (const char c : text) {
        const bool drawn = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!drawn && odd.find(c) == std::string::npos) {
            odd.push_back(c);
        }
    }
    if (!odd.empty()) {
        logWarning(std::string(component) + ": the text " + text + " has characters the font has " +
                   "no cell for: " + odd + " (the font holds A-Z and 0-9; write _ for a space)");
    }
    // The text goes back unchanged: the warning doesn't stop the component.
    return text;
}

// Mode and scale of a frame, common to the three writers.
void applyPlacement(Font& font, const SpritePlacement& p, int mode) {
    // Position and spacing are left to the callers, which handle them differently.
    font.mode = mode;
    font.scaleX = p.scaleX;
    font.scaleY = p.scaleY;
}

}  // namespace

// Initialisers run in the declaration order of the members, and that decides which parameter each
// read takes.
PutStringKeytrack32bpp::PutStringKeytrack32bpp(Sequencer& sequencer, TextParser& parser)
    : target_(readLayer32(parser).value),
      font_(readFont(sequencer, kClassName, parser)),
      placement_(aquireKeytrackSprite(parser)),
      mode_(aquireKeytrackInt(parser)),
      spacing_(aquireKeytrackFloat(parser)),
      text_(checkedText(kClassName, parser.readString())) {}

void PutStringKeytrack32bpp::run(float t) {
    const SpritePlacement p = placement_->evaluate(t);
    font_.spacing = spacing_->evaluate(t);
    font_.x = p.x;
    font_.y = p.y;
    applyPlacement(font_, p, mode_->evaluate(t));
    putString(font_, *target_, ClipWindow(*target_), text_);
}

PutStringCool32bpp::PutStringCool32bpp(Sequencer& sequencer, TextParser& parser)
    : target_(readLayer32(parser).value),
      font_(readFont(sequencer, kClassName, parser)),
      placement_(aquireKeytrackSprite(parser)),
      amplX_(parser.readFloat()),
      amplY_(parser.readFloat()),
      mode_(aquireKeytrackInt(parser)),
      text_(checkedText(kClassName, parser.readString())) {}

void PutStringCool32bpp::run(float t) {
    const SpritePlacement p = placement_->evaluate(t);
    applyPlacement(font_, p, mode_->evaluate(t));
    const ClipWindow window(*target_);
    // An underscore still takes up an index, so it leaves a gap.
    for (std::size_t n = 0; n < text_.size(); ++n) {
        const double i = static_cast<double>(n);
        const double dx = std::cos(0.4 * i) * amplX_;
        const double dy = std::sin(std::cos(0.2 * i) + 0.1 * i) * amplY_;
        // At t = 0 letter i stands at p.x + dx, at t = 1 at p.x + 0.03 * i, in even steps. With
        // amplX_ 0.5, letter 0 goes from 0.5 through 0.25 to 0 beside p.x. t isn't limited here,
        // so beyond 1 the letters move on.
        font_.x = static_cast<float>((0.03 * i - dx) * t + dx + p.x);
        // The vertical offset shrinks with t and is gone at t = 1.
        font_.y = static_cast<float>(dy * (1.0 - t) + p.y);
        putChar(font_, *target_, window, text_[n]);
    }
}

PutStringSlide32bpp::PutStringSlide32bpp(Sequencer& sequencer, TextParser& parser)
    : target_(readLayer32(parser).value),
      font_(readFont(sequencer, kClassName, parser)),
      placement_(aquireKeytrackSprite(parser)),
      delay_(parser.readFloat()),
      mode_(aquireKeytrackInt(parser)),
      espace_(parser.readFloat()),
      text_(checkedText(kClassName, parser.readString())) {}

void PutStringSlide32bpp::run(float t) {
    const SpritePlacement p = placement_->evaluate(t);
    applyPlacement(font_, p, mode_->evaluate(t));
    const ClipWindow window(*target_);
    for (std::size_t n = 0; n < text_.size(); ++n) {
        const float i = static_cast<float>(n);
        // Letter i arrives when t reaches 1 - i * delay_, and the min holds it there. With a delay
        // of 0.1, letter 3 has s = 0.3 at t = 0, stands 0.7 from its line and arrives at t = 0.7.
        // A positive delay makes later letters arrive first.
        const float s = std::min(i * delay_ + t, 1.0f);
        font_.x = p.x + i * espace_;
        font_.y = p.y + s - 1.0f;
        putChar(font_, *target_, window, text_[n]);
    }
}

}  // namespace halvane
