/*
 * Builds the particle effects from script parameters and runs them each frame. The constructors
 * read the parser in script order and check sizes up front, because the drawing code works on bare
 * pixel pointers or divides by the frame size without testing it. Each run then only evaluates its
 * tracks, if it has any, and hands over to PointSystem, DotGrid or drawHalftoneSprites.
 */
#include "effects2d/particles/ParticleComponents.h"

#include <algorithm>
#include <string>

#include "base/LogStream.h"
#include "components/ComponentChecks.h"
#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// Pixels the halftone sprites may draw in one frame: 2^26, some tens of
// milliseconds.
constexpr long long kMaxHalftonePixels = 1ll << 26;

}  // namespace

DynamicSystem32bpp::DynamicSystem32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readLayer32(parser).value;
    const int n = parser.readInt();
    // Only the upper end is limited. A zero or negative count goes through and gives a system
    // without points, which draws nothing.
    if (n > kMaxPoints) {
        rejectParameters(
            sequencer, kClassName,
            "nbrPoints " + std::to_string(n) + " is above " + std::to_string(kMaxPoints));
    }
    const Palette* palette = readPalette(parser).value;
    const Layer32bpp* flare = readLayer32(parser).value;
    system_ = std::make_unique<PointSystem>(n, palette, flare);
    positionTrack_ = aquireKeytrackVector2(parser);
    amplitudeTrack_ = aquireKeytrackFloat(parser);
    renduTrack_ = aquireKeytrackInt(parser);
}

void DynamicSystem32bpp::run(float t) {
    // Amplitude and position must be stored before computePoints, which reads them, and the mode
    // before draw.
    system_->amplitude = amplitudeTrack_->evaluate(t);
    const TrackVector2 p = positionTrack_->evaluate(t);
    system_->positionX = p.x;
    system_->positionY = p.y;
    system_->mode = renduTrack_->evaluate(t);
    system_->computePoints(t, *target_);
    system_->draw(*target_);
}

OchreDot32bpp::OchreDot32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    // DotGrid receives only a pixel pointer, without the target's size, so the minimum of 16 x 16
    // = 256 pixels has to be required here.
    requireTexels(sequencer, kClassName, {"target32bpp", target},
                  DotGrid::kFrame * DotGrid::kFrame);
    target_ = target.value;
    const Named<Layer8bpp> pattern = readLayer8(parser);
    // The colour is passed once at creation, while the pattern bytes are read again at every draw.
    grid_ = std::make_unique<DotGrid>(*pattern, readColor(parser)->value);
}

void OchreDot32bpp::run(float) {
    grid_->draw(target_->pixels32());
}

OchreSprite32bpp::OchreSprite32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer8bpp> pattern = readLayer8(parser);
    const Named<Layer32bpp> film = readLayer32(parser);
    renduTrack_ = aquireKeytrackInt(parser);
    // Frames are squares as wide as the film and stacked downwards.
    const int S = film->width;
    if (film->pixels == nullptr || S < 1 || film->height < S) {
        rejectParameters(
            sequencer, kClassName,
            "Video32bpp " + describe(film.name, *film) + " must hold at least one square frame");
    }
    // Makes both target->width / S and target->height / S at least 1. They are divisors just below
    // and the cell spacing in drawHalftoneSprites.
    if (target->width < S || target->height < S) {
        rejectParameters(sequencer, kClassName,
                         "target32bpp " + describe(target.name, *target) +
                             " is smaller than one frame of " + std::to_string(S));
    }
    // Rounded up to match the loops of drawHalftoneSprites. A 320 x 200 target with S = 16 has
    // steps of 20 and 12, so 16 x 17 = 272 cells; a 256-byte pattern leaves the last 16 undrawn.
    const long long cellsX = (target->width + target->width / S - 1) / (target->width / S);
    const long long cellsY = (target->height + target->height / S - 1) / (target->height / S);
    const long long cells = cellsX * cellsY;
    const long long bytes = pattern->pixels == nullptr ? 0 : pattern->pixelCount();
    // A short pattern is only logged, since the drawing stops at its last byte.
    if (bytes < cells) {
        // A target that is not a multiple of the frame size has more cells
        // than S x S; cells past the pattern's last byte are left out.
        logLine(kClassName, " : pattern8bpp holds ", bytes, " bytes for ", cells,
                " cells, the last ", cells - bytes, " cells are not drawn");
    }
    // There are about S x S cells of S x S pixels each, so large frames
    // would take minutes a frame (256-pixel frames: 2^32 pixels).
    const long long drawn = std::min(cells, bytes) * S * S;
    // With enough pattern bytes, a 4096 x 4096 target and 64-pixel frames draw 4096 * 4096 = 2^24
    // pixels and pass. A 16384 x 16384 target with 128-pixel frames draws 2^28 and exceeds the
    // limit.
    if (drawn > kMaxHalftonePixels) {
        rejectParameters(sequencer, kClassName,
                         "frames of " + std::to_string(S) + " x " + std::to_string(S) + " draw " +
                             std::to_string(drawn) + " pixels a frame, at most " +
                             std::to_string(kMaxHalftonePixels));
    }
    target_ = target.value;
    pattern_ = pattern.value;
    strip_.film = film.value;
    // Rows left over below the last whole frame are ignored.
    strip_.frameCount = film->height / S;
    strip_.frameSize = S;
}

void OchreSprite32bpp::run(float t) {
    drawHalftoneSprites(*target_, strip_, pattern_->pixels8(), pattern_->pixelCount(),
                        renduTrack_->evaluate(t));
}

}  // namespace halvane
