/*
 * Copies, crops, halves or converts one layer onto another, once per run call. Constructors read
 * their parameters in script order and settle all size questions, so the run methods work from
 * stored pointers and counts without checking again. Where a flat copy can simply stop at the
 * smaller layer, a size difference only logs a warning; where a size would break the operation,
 * the constructor throws and no component exists to run. The layers belong to the symbols they
 * were read from, and nothing here frees them.
 */
#include "components/CopyComponents.h"

#include <algorithm>
#include <string>

#include "base/Warnings.h"
#include "components/ComponentParameters.h"
#include "components/LayerKernels.h"
#include "io/TextParser.h"
#include "pixels/RenderMode.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// Whole-layer copies run over the pixels one after another: between layers of
// different sizes the rows no longer line up, which is rarely meant.
int smallerCount(const char* component, const Layer& target, const Layer& source) {
    // With a 320x200 target and a 256x256 source, 64000 pixels are copied, and target pixel 256 of
    // row 0 receives the first pixel of source row 1. The copy stays within both layers, hence a
    // warning and not a failure.
    if (target.width != source.width || target.height != source.height) {
        logWarning(std::string(component) + ": the layers differ in size (target " +
                   std::to_string(target.width) + " x " + std::to_string(target.height) +
                   ", source " + std::to_string(source.width) + " x " +
                   std::to_string(source.height) + "); the first " +
                   std::to_string(std::min(target.pixelCount(), source.pixelCount())) +
                   " pixels are copied in memory order, so rows do not line up");
    }
    return std::min(target.pixelCount(), source.pixelCount());
}

}  // namespace

ScaleDown32bpp::ScaleDown32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer32bpp> source = readLayer32(parser);
    // The result has half the source's rows, each still spaced a full source width apart: a
    // 640x480 source needs 640 * 240 = 153600 target pixels. The product is widened first so that
    // it cannot overflow an int.
    const long long needed = static_cast<long long>(source->width) * (source->height / 2);
    if (target->pixelCount() < needed) {
        rejectParameters(sequencer, kClassName,
                         "target " + describe(target.name, *target) + " must hold " +
                             std::to_string(needed) + " pixels (source " +
                             describe(source.name, *source) + " width times half its height)");
    }
    target_ = target.value;
    source_ = source.value;
}

void ScaleDown32bpp::run(float) {
    // The target's rows are as long as the source's: the halves sit at the
    // start of each source-length row.
    const int w = source_->width;
    const int h = source_->height;
    // The fourth value is the row stride. For a 640x480 source the target view is 320x240 with
    // stride 640, so the right half of each of those rows lies outside the view. Odd sides round
    // down.
    scaleDownHalf(PixelView32{target_->pixels32(), w / 2, h / 2, w},
                  ConstPixelView32(source_->pixels32(), w, h, w));
}

Crop32bpp::Crop32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer32bpp> source = readLayer32(parser);
    posX_ = parser.readInt();
    posY_ = parser.readInt();
    // The window may touch the source's edges but not cross them: a 320x200 target in a 640x480
    // source allows posX up to 320 and posY up to 280. The sums are widened because a large
    // position from the script could overflow an int and appear to fit.
    const bool inside = posX_ >= 0 && posY_ >= 0 &&
                        static_cast<long long>(posX_) + target->width <= source->width &&
                        static_cast<long long>(posY_) + target->height <= source->height;
    if (!inside) {
        rejectParameters(sequencer, kClassName,
                         "the window of target " + describe(target.name, *target) + " at (" +
                             std::to_string(posX_) + ", " + std::to_string(posY_) +
                             ") does not lie inside source " + describe(source.name, *source));
    }
    target_ = target.value;
    source_ = source.value;
}

void Crop32bpp::run(float) {
    // This is the target layer's own position, reset before the blit on each run; the posX_ and
    // posY_ members select the window in the source instead.
    target_->posX = 0;
    target_->posY = 0;
    // Address of the window's top-left pixel: with posX 10, posY 2 and a source 640 wide, it is 2
    // * 640 + 10 = 1290 pixels in. The view below keeps the source's width as stride, so each step
    // down lands on the next source row.
    const std::uint32_t* first =
        source_->pixels32() + static_cast<std::ptrdiff_t>(posY_) * source_->width + posX_;
    target_->blit(ConstPixelView32(first, target_->width, target_->height, source_->width),
                  kModeNormal);
}

// Members are initialised in the order the class declares them, and each of the first three
// initialisers consumes script tokens. Reordering the declarations would change how the script is
// parsed, and count_ must stay last because it dereferences both layers.
CopyLayer32bpp::CopyLayer32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      source_(readLayer32(parser).value),
      mode_(aquireKeytrackInt(parser)),
      count_(smallerCount(kClassName, *target_, *source_)) {}

void CopyLayer32bpp::run(float t) {
    // The mode is evaluated at t on each run, so it can change over time, while the count stays as
    // fixed at creation.
    target_->copy(source_->pixels32(), count_, mode_->evaluate(t));
}

CopyLayerAlphamap32bpp::CopyLayerAlphamap32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer32bpp> source = readLayer32(parser);
    const Named<Layer8bpp> alphamap = readLayer8(parser);
    count_ = smallerCount(kClassName, *target, *source);
    // The map only has to cover the pixels really copied: if the target holds 64000 and the source
    // 65536, a map of 64000 is enough.
    if (alphamap->pixelCount() < count_) {
        rejectParameters(sequencer, kClassName,
                         "alpha map " + describe(alphamap.name, *alphamap) +
                             " holds fewer pixels than target " + describe(target.name, *target) +
                             " and source " + describe(source.name, *source));
    }
    target_ = target.value;
    source_ = source.value;
    alphamap_ = alphamap.value;
}

void CopyLayerAlphamap32bpp::run(float) {
    target_->copyAlphamap(source_->pixels32(), count_, alphamap_->pixels8());
}

// Parsing relies on declaration order here too: target, then source, then the count taken from
// both.
CopyLayerAlphachanel32bpp::CopyLayerAlphachanel32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      source_(readLayer32(parser).value),
      count_(smallerCount(kClassName, *target_, *source_)) {}

void CopyLayerAlphachanel32bpp::run(float) {
    target_->copyAlphachannel(source_->pixels32(), count_);
}

CopyAlphachannel32bpp::CopyAlphachannel32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer8bpp> source = readLayer8(parser);
    // The run covers the whole target, not the smaller of the two counts, so a short source is
    // refused. A larger or differently shaped one is accepted without a warning and read as a flat
    // array.
    if (source->pixelCount() < target->pixelCount()) {
        rejectParameters(sequencer, kClassName,
                         "source " + describe(source.name, *source) +
                             " holds fewer pixels than target " + describe(target.name, *target));
    }
    target_ = target.value;
    source_ = source.value;
}

void CopyAlphachannel32bpp::run(float) {
    copyAlphaBytes(target_->pixels32(), source_->pixels8(), target_->pixelCount());
}

// The palette is read after both layers, as the syntax string lists it, and has no part in the
// count.
CopyBitmapLayer32bpp::CopyBitmapLayer32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      source_(readLayer8(parser).value),
      palette_(readPalette(parser).value),
      count_(smallerCount(kClassName, *target_, *source_)) {}

void CopyBitmapLayer32bpp::run(float) {
    target_->expandPalette(source_->pixels8(), *palette_, count_);
}

CopyLayer8bpp::CopyLayer8bpp(TextParser& parser)
    : target_(readLayer8(parser).value),
      source_(readLayer8(parser).value),
      count_(smallerCount(kClassName, *target_, *source_)) {}

void CopyLayer8bpp::run(float) {
    target_->copy8(source_->pixels8(), count_);
}

}  // namespace halvane
