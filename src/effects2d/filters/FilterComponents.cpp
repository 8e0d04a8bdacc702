/*
 * Builds image filters from script parameters and runs them on 32-bit layers. Each constructor
 * takes its parameters from the parser in the order of the script text, so the order of the read
 * calls is the script format. It checks the layer sizes and, where a filter needs work state,
 * sizes that state from the target. A run evaluates the tracks at t, passes the values to the
 * state and hands raw pixels to the filter code. Sizes are checked only at construction, so later
 * runs rely on the layers keeping them.
 */
#include "effects2d/filters/FilterComponents.h"

#include <string>

#include "components/ComponentChecks.h"
#include "components/ComponentParameters.h"
#include "effects2d/filters/KernelFilters.h"
#include "effects2d/filters/Pixelize.h"
#include "effects2d/filters/StretchImage.h"
#include "io/TextParser.h"
#include "pixels/ClipWindow.h"
#include "pixels/SpanOps.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// The two layers' pixels overlap (a target that is its own source).
bool sharesMemory(const Layer32bpp& a, const Layer32bpp& b) {
    // Both ranges exclude their end, so layers that merely touch end to end do not count as
    // overlapping.
    const std::uint32_t* pa = a.pixels32();
    const std::uint32_t* pb = b.pixels32();
    return pa < pb + static_cast<std::ptrdiff_t>(b.width) * b.height &&
           pb < pa + static_cast<std::ptrdiff_t>(a.width) * a.height;
}

// "target32bpp", which must hold pixels.
Named<Layer32bpp> readTarget(const Sequencer& sequencer, TextParser& parser,
                             const char* className) {
    const Named<Layer32bpp> target = readLayer32(parser);
    // A minimum of 1 x 1 is asked of the target, so the filters can count on at least one pixel.
    requireLayerSize(sequencer, className, {"target32bpp", target}, 1, 1);
    return target;
}

// Target and source of the blurs: the source covers the target's size.
void readBlurLayers(const Sequencer& sequencer, TextParser& parser, const char* className,
                    Layer32bpp*& target, const Layer32bpp*& source) {
    const Named<Layer32bpp> t = readTarget(sequencer, parser, className);
    const Named<Layer32bpp> s = readLayer32(parser);
    // The source may be larger than the target; the blurs read its top left part and step by the
    // source's own width.
    requireLayerSize(sequencer, className, {"source", s}, t->width, t->height);
    target = t.value;
    source = s.value;
}

// Target and source of the filters that address both with the target's
// width: the source holds at least the target's pixel count.
void readFlatLayers(const Sequencer& sequencer, TextParser& parser, const char* className,
                    Layer32bpp*& target, const Layer32bpp*& source) {
    const Named<Layer32bpp> t = readTarget(sequencer, parser, className);
    const Named<Layer32bpp> s = readLayer32(parser);
    // Only the pixel count matters here, not the shape: a 640 x 100 source serves a 320 x 200
    // target, as both hold 64000 pixels, and is then read in rows of 320.
    requirePixelsOf(sequencer, className, {"source", s}, {"target32bpp", t});
    target = t.value;
    source = s.value;
}

}  // namespace

HblurFilter32bpp::HblurFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    readBlurLayers(sequencer, parser, kClassName, target_, source_);
    // Whether the layers overlap is settled here, once, because the state allocates its source
    // copy when it is built.
    state_ = std::make_unique<BoxBlurState>(target_->width, target_->height,
                                            sharesMemory(*target_, *source_));
    intensity_ = aquireKeytrackInt(parser);
}

void HblurFilter32bpp::run(float t) {
    // The radius goes first, since the pass divides by the table it sets up. The track value is
    // clamped to 1 .. 64, so 0 still averages two pixels.
    state_->setRadius(intensity_->evaluate(t));
    state_->blurRows(target_->pixels32(), source_->pixels32(), source_->width);
}

VblurFilter32bpp::VblurFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    readBlurLayers(sequencer, parser, kClassName, target_, source_);
    // This filter has a state of its own, so its radius and sums are independent of a horizontal
    // blur on the same layers.
    state_ = std::make_unique<BoxBlurState>(target_->width, target_->height,
                                            sharesMemory(*target_, *source_));
    intensity_ = aquireKeytrackInt(parser);
}

void VblurFilter32bpp::run(float t) {
    // As in the horizontal filter the radius must be set before the pass; a track value of 100
    // acts as 64.
    state_->setRadius(intensity_->evaluate(t));
    state_->blurColumns(target_->pixels32(), source_->pixels32(), source_->width);
}

KernelBlurFilter32bpp::KernelBlurFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    readFlatLayers(sequencer, parser, kClassName, target_, source_);
}

void KernelBlurFilter32bpp::run(float) {
    // The target's width serves as the row length of both layers, which is why the constructor
    // asks only for enough pixels.
    kernelBlur(target_->pixels32(), source_->pixels32(), target_->width, target_->height);
}

Antialiasing32bpp::Antialiasing32bpp(Sequencer& sequencer, TextParser& parser) {
    readFlatLayers(sequencer, parser, kClassName, target_, source_);
}

void Antialiasing32bpp::run(float) {
    // No track is read, so t has no influence on this filter.
    antialiasEdges(target_->pixels32(), source_->pixels32(), target_->width, target_->height);
}

RadialBlurFilter32bpp::RadialBlurFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    // There is no source parameter: the blur gets the target's pixels alone.
    target_ = readTarget(sequencer, parser, kClassName).value;
    state_ = std::make_unique<RadialBlurState>(target_->width, target_->height);
    position_ = aquireKeytrackVector2(parser);
    intensity_ = aquireKeytrackFloat(parser);
    smoothness_ = aquireKeytrackFloat(parser);
}

void RadialBlurFilter32bpp::run(float t) {
    const TrackVector2 p = position_->evaluate(t);
    // Track positions run from -1 to 1 across the target: for a width of 320, -1 gives column 0, 0
    // gives 160 and 1 gives 320, just past the right edge.
    state_->setCentre(Layer::truncateToInt((target_->width >> 1) * (p.x + 1.0)),
                      Layer::truncateToInt((target_->height >> 1) * (p.y + 1.0)));
    // Centre, blend and steps are all set again before each blur, so no values from an earlier run
    // remain in use.
    state_->setBlend(intensity_->evaluate(t));
    state_->setSteps(smoothness_->evaluate(t));
    state_->blur(target_->pixels32());
}

FuzzifyFilter32bpp::FuzzifyFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    readFlatLayers(sequencer, parser, kClassName, target_, source_);
    table_ = std::make_unique<NoiseTable>(target_->width, target_->height);
    minimum_ = aquireKeytrackFloat(parser);
    maximum_ = aquireKeytrackFloat(parser);
}

void FuzzifyFilter32bpp::run(float t) {
    const float a = minimum_->evaluate(t);
    // The table takes a start and a span, not two limits: a minimum of 2 and a maximum of 5 are
    // passed as 2 and 3.
    table_->refill(a, maximum_->evaluate(t) - a);
    // The remap comes after the refill so that it uses this run's noise.
    table_->remap(target_->pixels32(), source_->pixels32());
}

ParticleBlurFilter32bpp::ParticleBlurFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readTarget(sequencer, parser, kClassName);
    const Named<Layer32bpp> source = readLayer32(parser);
    // One direction per target pixel serves the source pixels.
    if (source->pixels == nullptr || static_cast<long long>(source->width) * source->height >
                                         static_cast<long long>(target->width) * target->height) {
        rejectParameters(sequencer, kClassName,
                         "source " + describe(source.name, *source) +
                             " holds more pixels than target32bpp " +
                             describe(target.name, *target));
    }
    target_ = target.value;
    source_ = source.value;
    // The offsets are drawn here once and reused by each run, so a pixel keeps its direction while
    // the intensity changes.
    field_ = std::make_unique<BurstField>(target_->width, target_->height);
    intensity_ = aquireKeytrackFloat(parser);
}

void ParticleBlurFilter32bpp::run(float t) {
    // The view is rebuilt on each run, so it follows the pixel pointer and size the source layer
    // has at that time.
    field_->source =
        ConstPixelView32(source_->pixels32(), source_->width, source_->height, source_->width);
    // Placement 0, 0 puts the middle of the source on the middle of the target.
    field_->placementX = 0.0f;
    field_->placementY = 0.0f;
    field_->draw(target_->pixels32(), intensity_->evaluate(t));
}

PixelizeFilter32bpp::PixelizeFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readTarget(sequencer, parser, kClassName);
    const Named<Layer32bpp> image = readLayer32(parser);
    requireLayerSize(sequencer, kClassName, {"image32bpp", image}, target->width, target->height);
    const Named<Layer8bpp> pattern = readLayer8(parser);
    // Image and pattern must both cover the target, because the filter visits them over the
    // target's width and height.
    requireLayerSize(sequencer, kClassName, {"pattern8bpp", pattern}, target->width,
                     target->height);
    target_ = target.value;
    image_ = image.value;
    pattern_ = pattern.value;
}

void PixelizeFilter32bpp::run(float) {
    const int w = target_->width;
    const int h = target_->height;
    // Image and pattern are passed with their own widths as row steps, so either may be wider than
    // the target.
    pixelize(PixelView32{target_->pixels32(), w, h, w},
             ConstPixelView32(image_->pixels32(), w, h, image_->width), pattern_->pixels8(),
             pattern_->width);
}

HighlightFilter32bpp::HighlightFilter32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName).value;
    const Named<Layer32bpp> picture = readLayer32(parser);
    requireLayerSize(sequencer, kClassName, {"Layer32bpp", picture}, 1, 1);
    star_ = Sprite(*picture);
    rendu_ = aquireKeytrackInt(parser);
}

void HighlightFilter32bpp::run(float t) {
    // Mode and scale are set before the scan and hold for all stars of this run.
    star_.mode = rendu_->evaluate(t);
    star_.scaleX = 1.0f;
    star_.scaleY = 1.0f;
    const ClipWindow clip(*target_);
    const int w = target_->width, h = target_->height;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = target_->pixels32() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            // The whole 32-bit value is compared, so a white pixel with a non-zero top byte gets
            // no star. The scan reads the same layer it draws into, so the result depends on the
            // scan order.
            if (row[x] == kWhite) {
                star_.setPosition(target_->toUnitX(x), target_->toUnitY(y), *target_);
                star_.draw(*target_, clip);
            }
        }
    }
}

EcouleImage32bpp::EcouleImage32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName).value;
    // The direction is a plain number read once, not a track, so it stays fixed for the life of
    // the component.
    direction_ = parser.readInt();
}

void EcouleImage32bpp::run(float t) {
    const int w = target_->width;
    const int h = target_->height;
    // The same direction goes to both calls, so the line computed for time t belongs to the side
    // being stretched.
    stretchImage(PixelView32{target_->pixels32(), w, h, w}, direction_,
                 stretchLine(w, h, direction_, t));
}

Interleaving32bpp::Interleaving32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName).value;
    // The colour value is copied here; later changes to the colour object do not reach this
    // filter.
    colour_ = readColor(parser)->value;
    rendu_ = aquireKeytrackInt(parser);
}

void Interleaving32bpp::run(float t) {
    const int mode = rendu_->evaluate(t);
    const int w = target_->width;
    std::uint32_t* row = target_->pixels32();
    // Fills rows 0, 2, 4 and so on. Halving the height leaves the last row of an odd height alone:
    // 5 rows give k = 0 and 1, so rows 0 and 2 are filled.
    for (int k = 0; k < (target_->height >> 1); ++k, row += 2 * static_cast<std::ptrdiff_t>(w)) {
        spanFill(row, colour_, w, mode);
    }
}

}  // namespace halvane
