/*
 * Connects script parameters to the plasma effects. Constructors read parameters in script order,
 * check layer sizes and build the state for the target's size; run then evaluates the motion for
 * time t and draws one frame. The state and pixel loops do no size checks of their own, so the
 * checks made here are what keep their reads and writes inside the layers.
 */
#include "effects2d/plasma/PlasmaComponents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "components/ComponentChecks.h"
#include "components/ComponentParameters.h"
#include "effects2d/plasma/BumpLight.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// A light map of 256 rows of 256 bytes.
constexpr std::size_t kLightMapBytes = 256 * 256;

// "target32bpp", which must hold pixels and be at most maxSide a side.
Layer32bpp* readTarget(const Sequencer& sequencer, TextParser& parser, const char* className,
                       int maxSide) {
    const Named<Layer32bpp> target = readLayer32(parser);
    requireTarget(sequencer, className, {"target32bpp", target}, maxSide);
    return target.value;
}

}  // namespace

FlowerPlasma32bpp::FlowerPlasma32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName, PlasmaState::kMaxSide);
    const Named<Palette> palette = readPalette(parser);
    // PlasmaState keeps a Palette object of its own, while StarFlower32bpp below keeps a pointer.
    // The map is sized here once, so the target must keep this size.
    state_ = std::make_unique<PlasmaState>(target_->width, target_->height, *palette);
}

void FlowerPlasma32bpp::run(float t) {
    // The offsets set here are what render reads; without this call it would redraw the previous
    // windows.
    state_->placeWindows(t);
    state_->render(target_->pixels32());
}

StarFlower32bpp::StarFlower32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readTarget(sequencer, parser, kClassName, FlowerState::kMaxSide);
    const Named<Layer8bpp> texture = readLayer8(parser);
    requireTexels(sequencer, kClassName, {"Map8bpp", texture}, FlowerState::kTextureBytes);
    texture_ = texture.value;
    palette_ = readPalette(parser).value;
    positionTrack_ = aquireKeytrackVector2(parser);
    // Depth scales pixel distance to texture rows: at 1.0 a point 300 pixels from the map's centre
    // already reads the last row, 255.
    const float depth = parser.readFloat();
    state_ = std::make_unique<FlowerState>(target_->width, target_->height, depth);
}

void StarFlower32bpp::run(float t) {
    const TrackVector2 p = positionTrack_->evaluate(t);
    state_->placeWindow(p.x, p.y, *target_);
    state_->buildTables(FlowerState::mixAt(t));
    state_->render(target_->pixels32(), texture_->pixels8(), *palette_);
}

PellowFire8bpp::PellowFire8bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer8bpp> target = readLayer8(parser);
    requireLayerSize(sequencer, kClassName, {"target8bpp", target}, 1, FireState::kMinHeight);
    // The pixel pointer is taken once, here, and not fetched again in run, so the layer must keep
    // the same pixel storage for as long as this component runs.
    state_ = std::make_unique<FireState>(target->width, target->height, target->pixels8());
}

void PellowFire8bpp::run(float) {
    // Seeding comes first so that the new heat takes part in this frame's rise.
    state_->seed();
    state_->rise();
}

BumpLightmap8bpp::BumpLightmap8bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer8bpp> target = readLayer8(parser);
    requireLayerSize(sequencer, kClassName, {"target8bpp", target}, 1, 1);
    const Named<Layer8bpp> bumpMap = readLayer8(parser);
    // The widths must be equal because bumpLight gets one width for both pictures; extra rows in
    // the bump map are harmless, as the target's height is the one passed.
    if (bumpMap->pixels == nullptr || bumpMap->width != target->width ||
        bumpMap->height < target->height) {
        rejectParameters(sequencer, kClassName,
                         "bumpmap8bpp " + describe(bumpMap.name, *bumpMap) + " must be " +
                             std::to_string(target->width) + " wide and at least " +
                             std::to_string(target->height) + " high, as target8bpp " +
                             describe(target.name, *target));
    }
    const Named<Layer8bpp> lightMap = readLayer8(parser);
    requireTexels(sequencer, kClassName, {"lightmap8bpp", lightMap}, kLightMapBytes);
    target_ = target.value;
    bumpMap_ = bumpMap.value;
    lightMap_ = lightMap.value;
    trackPosition_ = aquireKeytrackVector2(parser);
}

void BumpLightmap8bpp::run(float t) {
    const TrackVector2 p = trackPosition_->evaluate(t);
    // Far-off lights only darken the whole picture; the clamp keeps the
    // offsets in range.
    auto lightPixel = [](float u, int size) {
        // Position 0 is the middle and -0.5 .. 0.5 spans the picture: with size 320, u = 0 gives
        // 160 and u = 0.5 gives 320.
        const float v = static_cast<float>(size) * u + static_cast<float>(size >> 1);
        // The clamp also keeps the cast within int; a non-finite position becomes a light far
        // outside the picture.
        return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e6f, 1e6f)) : 1 << 20;
    };
    bumpLight(target_->pixels8(), bumpMap_->pixels8(), lightMap_->pixels8(), target_->width,
              target_->height, lightPixel(p.x, target_->width), lightPixel(p.y, target_->height));
}

}  // namespace halvane
