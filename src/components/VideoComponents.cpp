/*
 * Plays films stored as frames stacked in one tall layer. The constructors check the frame count
 * and target size and keep the frame's pixel count; each run then wraps the track's frame number
 * and copies or palette-expands that many pixels from the frame's start.
 */
#include "components/VideoComponents.h"

#include <string>

#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// Pixels of one frame of a film of `numFrames` frames, after checking that
// the film has a row for every frame and that the target holds a frame.
int checkedFrameSize(Sequencer& sequencer, const char* component, const Named<Layer32bpp>& target,
                     const char* filmName, const Layer& film, int numFrames) {
    // Tested before the division below, which a count of zero would break; a count above the
    // height would give frames of no rows.
    if (numFrames < 1 || numFrames > film.height) {
        rejectParameters(sequencer, component,
                         "film " + describe(filmName, film) + " cannot hold " +
                             std::to_string(numFrames) + " frames");
    }
    // Whole rows only: a film 100 rows high with 3 frames has 33 rows per frame, and its last row
    // is never shown.
    const int frameSize = (film.height / numFrames) * film.width;
    // Only the pixel totals are compared, so a target of another width is accepted and filled as
    // one continuous run.
    if (target->pixelCount() < frameSize) {
        rejectParameters(sequencer, component,
                         "target " + describe(target.name, *target) +
                             " holds fewer pixels than a frame of film " +
                             describe(filmName, film));
    }
    return frameSize;
}

}  // namespace

int wrapFrame(int frame, int numFrames) {
    const int k = frame % numFrames;
    return k < 0 ? k + numFrames : k;
}

PlayVideo32bpp::PlayVideo32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer32bpp> film = readLayer32(parser);
    numFrames_ = parser.readInt();
    frameSize_ = checkedFrameSize(sequencer, kClassName, target, film.name, *film, numFrames_);
    frame_ = aquireKeytrackInt(parser);
    mode_ = aquireKeytrackInt(parser);
    target_ = target.value;
    film_ = film.value;
}

void PlayVideo32bpp::run(float t) {
    const int k = wrapFrame(frame_->evaluate(t), numFrames_);
    // With k at most numFrames - 1, the span stays inside the film. The offset is multiplied in
    // pointer width rather than int.
    target_->copy(film_->pixels32() + static_cast<std::ptrdiff_t>(k) * frameSize_, frameSize_,
                  mode_->evaluate(t));
}

PlayBitmapVideo32bpp::PlayBitmapVideo32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer8bpp> film = readLayer8(parser);
    palette_ = readPalette(parser).value;
    numFrames_ = parser.readInt();
    frameSize_ = checkedFrameSize(sequencer, kClassName, target, film.name, *film, numFrames_);
    frame_ = aquireKeytrackInt(parser);
    target_ = target.value;
    film_ = film.value;
}

void PlayBitmapVideo32bpp::run(float t) {
    const int k = wrapFrame(frame_->evaluate(t), numFrames_);
    target_->expandPalette(film_->pixels8() + static_cast<std::ptrdiff_t>(k) * frameSize_,
                           *palette_, frameSize_);
}

}  // namespace halvane
