/*
 * Reads, checks and runs effects that map a texture through a grid, move pixels by a table, or
 * feed the target back onto itself. Each constructor takes its parameters from the parser in
 * script order, so the read calls must keep their sequence, and it stores raw pointers to layers
 * and tracks that these classes do not delete. The grid effects fill their nodes for time t before
 * a render call reads them. The lit ones add two temporary 8-bit layers and a colour table, while
 * the feedback effects work through a temporary layer or halve the target in place.
 */
#include "effects2d/warpers/WarperComponents.h"

#include <string>

#include "components/ComponentChecks.h"
#include "components/ComponentParameters.h"
#include "effects2d/TruncateClamped.h"
#include "effects2d/warpers/Displace.h"
#include "effects2d/warpers/ZoomFeedback.h"
#include "io/TextParser.h"
#include "pixels/ClipWindow.h"
#include "pixels/RenderMode.h"
#include "pixels/Sprite.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

constexpr std::size_t kTextureTexels = 65536;
// The largest index shadeCombine can form is 255 * 256 + 255 = 65535, so a table of this size
// covers every pair of light and texel.
constexpr std::size_t kLutEntries = 65536;
// Largest side of a displaced or halved target.
constexpr int kMaxSide = 32767;

// Reads "target32bpp" and checks it for a grid.
Layer32bpp* readGridTarget(const Sequencer& sequencer, TextParser& parser, const char* className) {
    const Named<Layer32bpp> target = readLayer32(parser);
    requireTarget(sequencer, className, {"target32bpp", target}, GridWarper::kMaxSide);
    return target.value;
}

// Passed to LitGridEffect as a function pointer because the grid needs the target's size, which is
// known only once the base constructor has read the target. The derived effects differ just in the
// Grid they name here.
template <typename Grid>
std::unique_ptr<GridWarper> makeGrid(int width, int height) {
    return std::make_unique<Grid>(width, height);
}

}  // namespace

RotozoomKeytrack32bpp::RotozoomKeytrack32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readGridTarget(sequencer, parser, kClassName);
    const Named<Layer32bpp> map = readLayer32(parser);
    position_ = aquireKeytrackVector2(parser);
    angle_ = aquireKeytrackFloat(parser);
    zoom_ = aquireKeytrackFloat(parser);
    requireTexels(sequencer, kClassName, {"map32bpp", map}, kTextureTexels);
    map_ = map.value;
    // Sized from the target, so target_ has to be set before this.
    engine_ = std::make_unique<RotozoomGrid>(target_->width, target_->height);
}

void RotozoomKeytrack32bpp::run(float t) {
    const TrackVector2 p = position_->evaluate(t);
    // fillGrid takes the centre, angle and zoom from these fields, so all of them must be set
    // before the call. The centre loses its fraction here, and the t passed to fillGrid is ignored
    // by this grid.
    engine_->centreX = truncateClamped(p.x);
    engine_->centreY = truncateClamped(p.y);
    engine_->angle = angle_->evaluate(t);
    engine_->zoom = zoom_->evaluate(t);
    engine_->fillGrid(t);
    engine_->renderGrid32(target_->pixels32(), map_->pixels32());
}

TamselWarper32bpp::TamselWarper32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readGridTarget(sequencer, parser, kClassName);
    const Named<Layer32bpp> map = readLayer32(parser);
    requireTexels(sequencer, kClassName, {"map32bpp", map}, kTextureTexels);
    map_ = map.value;
    engine_ = std::make_unique<WaveGrid>(target_->width, target_->height);
}

void TamselWarper32bpp::run(float t) {
    engine_->fillGrid(t);
    engine_->renderGrid32(target_->pixels32(), map_->pixels32());
}

LitGridEffect::LitGridEffect(Sequencer& sequencer, TextParser& parser, const char* className,
                             GridMaker makeGrid) {
    target_ = readGridTarget(sequencer, parser, className);
    const Named<Layer8bpp> map = readLayer8(parser);
    const Named<Layer32bpp> lut = readLayer32(parser);
    requireTexels(sequencer, className, {"map8bpp", map}, kTextureTexels);
    requireTexels(sequencer, className, {"lut32bpp", lut}, kLutEntries);
    map_ = map.value;
    lut_ = lut.value;
    // The grid comes last, after the target's sides have passed the check in readGridTarget.
    engine_ = makeGrid(target_->width, target_->height);
}

void LitGridEffect::run(float t) {
    const int w = target_->width;
    const int h = target_->height;
    // Target-size work layers: one screen slot each for a screen-size target.
    Layer8bpp light(w, h);
    Layer8bpp texels(w, h);
    // Both render calls only read the nodes, so this has to come first; their own order does not
    // matter.
    engine_->fillGrid(t);
    engine_->renderGrid8(texels.pixels8(), map_->pixels8());
    engine_->renderGridLight(light.pixels8());
    // Only the pixels the grid covers: the rest of the work layers is not
    // written, and the target keeps its right and bottom remainder.
    const int coveredW = engine_->blocksX * GridWarper::kBlockSize;
    const int coveredH = engine_->blocksY * GridWarper::kBlockSize;
    // When the blocks span the full width, the covered rows lie back to back in all three buffers
    // and one call handles them. The count is at most 16384 * 16384 = 2^28, which fits an int.
    if (coveredW == w) {
        shadeCombine(target_->pixels32(), texels.pixels8(), light.pixels8(), lut_->pixels32(),
                     w * coveredH);
    } else {
        // Otherwise each row is combined on its own. With w = 644 and 80 blocks, coveredW is 640,
        // and the last 4 pixels of each row are skipped.
        for (int y = 0; y < coveredH; ++y) {
            const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * w;
            shadeCombine(target_->pixels32() + row, texels.pixels8() + row, light.pixels8() + row,
                         lut_->pixels32(), coveredW);
        }
    }
}

TamselWarperLight32bpp::TamselWarperLight32bpp(Sequencer& sequencer, TextParser& parser)
    : LitGridEffect(sequencer, parser, kClassName, &makeGrid<WaveGrid>) {}

TamselFloor32bpp::TamselFloor32bpp(Sequencer& sequencer, TextParser& parser)
    : LitGridEffect(sequencer, parser, kClassName, &makeGrid<PlaneGrid>) {}

QuenbyWarper32bpp::QuenbyWarper32bpp(Sequencer& sequencer, TextParser& parser)
    : LitGridEffect(sequencer, parser, kClassName, &makeGrid<SwirlGrid>) {}

Displacement32bpp::Displacement32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer32bpp> picture = readLayer32(parser);
    const Named<Layer32bpp> offsets = readLayer32(parser);
    decal_ = aquireKeytrackVector2(parser);
    requireTarget(sequencer, kClassName, {"target32bpp", target}, kMaxSide);
    requireTarget(sequencer, kClassName, {"layer32bpp", picture}, kMaxSide);
    requireTarget(sequencer, kClassName, {"offset32bpp", offsets}, kMaxSide);
    // run passes displace the pixel count of the offsets table and no width, so that count must
    // not exceed the target's. The product is taken in 64 bits.
    if (static_cast<std::int64_t>(offsets->width) * offsets->height > target->pixelCount()) {
        rejectParameters(sequencer, kClassName,
                         "offset32bpp " + describe(offsets.name, *offsets) +
                             " holds more pixels than target32bpp " +
                             describe(target.name, *target));
    }
    target_ = target.value;
    picture_ = picture.value;
    offsets_ = offsets.value;
}

void Displacement32bpp::run(float t) {
    const TrackVector2 d = decal_->evaluate(t);
    // The decal becomes one linear pixel offset: for a picture 320 wide, a decal of (5, 2) gives
    // 320 * 2 + 5 = 645. The width is widened first so that a large decal does not overflow 32
    // bits.
    const std::int64_t shift =
        static_cast<std::int64_t>(picture_->width) * truncateClamped(d.y) + truncateClamped(d.x);
    // The sides were checked against kMaxSide, and 32767 * 32767 = 1073676289 still fits an int,
    // so the last argument cannot overflow.
    displace(
        target_->pixels32(), picture_->pixels32(),
        static_cast<std::uint32_t>(picture_->width) * static_cast<std::uint32_t>(picture_->height),
        offsets_->pixels32(), shift, offsets_->width * offsets_->height);
}

Zoom32bpp::Zoom32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    zoom_ = aquireKeytrackFloat(parser);
    rendu_ = aquireKeytrackInt(parser);
    requireTarget(sequencer, kClassName, {"target32bpp", target}, Sprite::kMaxPictureSide);
    target_ = target.value;
}

void Zoom32bpp::run(float t) {
    // The sprite draws into the target, so it needs a separate source; reading the target directly
    // would pick up pixels that this same draw has already written. The copy must outlive the draw
    // call.
    Layer32bpp copy(target_->width, target_->height);
    copy.copy(target_->pixels32(), target_->pixelCount(), kModeNormal);
    const float z = zoom_->evaluate(t);
    const int m = rendu_->evaluate(t);
    Sprite sprite(copy);
    sprite.setPosition(0.0f, 0.0f, *target_);
    sprite.scaleX = z;
    sprite.scaleY = z;
    sprite.mode = m;
    sprite.draw(*target_, ClipWindow(*target_));
}

ZoomBlur32bpp::ZoomBlur32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    position_ = aquireKeytrackVector2(parser);
    zoom_ = aquireKeytrackFloat(parser);
    requireTarget(sequencer, kClassName, {"target32bpp", target}, Sprite::kMaxPictureSide);
    target_ = target.value;
}

void ZoomBlur32bpp::run(float t) {
    Layer32bpp zoomed(target_->width, target_->height);
    // Pixel memory comes uncleared; black where the zoomed copy leaves gaps.
    zoomed.fill(0, zoomed.pixelCount(), kModeNormal);
    const TrackVector2 p = position_->evaluate(t);
    const float z = zoom_->evaluate(t);
    // Here the target is the source and the temporary layer the destination, the reverse of
    // Zoom32bpp. The blur then writes the result back, so the target stays unchanged until the
    // zoomed picture is complete.
    Sprite sprite(*target_);
    sprite.setPosition(p.x, p.y, zoomed);
    sprite.scaleX = z;
    sprite.scaleY = z;
    sprite.mode = kModeNormal;
    sprite.draw(zoomed, ClipWindow(zoomed));
    blurFourNeighbours(target_->pixels32(), zoomed.pixels32(), target_->width, target_->height);
}

ScaleDownQuad32bpp::ScaleDownQuad32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    requireTarget(sequencer, kClassName, {"target32bpp", target}, kMaxSide);
    target_ = target.value;
}

// Halves the picture into the top-left quarter of its own pixels, then blits that quarter to the
// other three places. Source and destinations do not overlap, so the quarter stays intact for each
// blit.
void ScaleDownQuad32bpp::run(float) {
    const int w = target_->width;
    const int h = target_->height;
    std::uint32_t* pixels = target_->pixels32();
    halveLayer(pixels, pixels, w, h);
    // Odd sides round down: a width of 641 gives halves of 320, and the copies end at column 639.
    const int halfW = w >> 1;
    const int halfH = h >> 1;
    const int places[3][2] = {{halfW, 0}, {0, halfH}, {halfW, halfH}};
    // The blit position is set through the target's own posX and posY, so the old values are kept
    // and put back for whoever uses the layer next.
    const int oldX = target_->posX;
    const int oldY = target_->posY;
    for (const auto& place : places) {
        target_->posX = place[0];
        target_->posY = place[1];
        // The view has the half size but keeps the full width w as its stride, because the halved
        // rows still lie w pixels apart.
        target_->blit(ConstPixelView32(pixels, halfW, halfH, w), kModeNormal);
    }
    target_->posX = oldX;
    target_->posY = oldY;
}

}  // namespace halvane
