#include "effects2d/warpers/WarperComponents.h"

#include "effects2d/TextureCheck.h"
#include "effects2d/TruncateClamped.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

constexpr std::size_t kTextureTexels = 65536;

// Reads "target32bpp" and checks it for a grid.
Layer32bpp* readGridTarget(TextParser& parser, const char* className) {
    Layer32bpp* target = aquireLayer32bpp(parser);
    requireTarget(className, "target32bpp", *target, GridWarper::kMaxSide);
    return target;
}

}  // namespace

RotozoomKeytrack32bpp::RotozoomKeytrack32bpp(TextParser& parser) {
    target = readGridTarget(parser, kClassName);
    map = aquireLayer32bpp(parser);
    position = aquireKeytrackVector2(parser);
    angle = aquireKeytrackFloat(parser);
    zoom = aquireKeytrackFloat(parser);
    requireTexels(kClassName, "map32bpp", *map, kTextureTexels);
    engine = std::make_unique<RotozoomGrid>(target->width, target->height);
}

void RotozoomKeytrack32bpp::run(float t) {
    const TrackVector2 p = position->evaluate(t);
    engine->centreX = truncateClamped(p.x);
    engine->centreY = truncateClamped(p.y);
    engine->angle = angle->evaluate(t);
    engine->zoom = zoom->evaluate(t);
    engine->fillGrid(t);
    engine->renderGrid32(target->pixels32(), map->pixels32());
}

TamselWarper32bpp::TamselWarper32bpp(TextParser& parser) {
    target = readGridTarget(parser, kClassName);
    map = aquireLayer32bpp(parser);
    requireTexels(kClassName, "map32bpp", *map, kTextureTexels);
    engine = std::make_unique<WaveGrid>(target->width, target->height);
}

void TamselWarper32bpp::run(float t) {
    engine->fillGrid(t);
    engine->renderGrid32(target->pixels32(), map->pixels32());
}

LitGridEffect::LitGridEffect(TextParser& parser, const char* className) {
    target = readGridTarget(parser, className);
    map = aquireLayer8bpp(parser);
    lut = aquireLayer32bpp(parser);
    requireTexels(className, "map8bpp", *map, kTextureTexels);
    requireTexels(className, "lut32bpp", *lut, 65536);
}

void LitGridEffect::run(float t) {
    const int w = target->width;
    const int h = target->height;
    // Target-size work layers: one screen slot each for a screen-size target.
    Layer8bpp light(w, h);
    Layer8bpp texels(w, h);
    engine->fillGrid(t);
    engine->renderGrid8(texels.pixels8(), map->pixels8());
    engine->renderGridLight(light.pixels8());
    // Only the pixels the grid covers: the rest of the work layers is not
    // written, and the target keeps its right and bottom remainder.
    const int coveredW = engine->blocksX * GridWarper::kBlockSize;
    const int coveredH = engine->blocksY * GridWarper::kBlockSize;
    if (coveredW == w) {
        shadeCombine(target->pixels32(), texels.pixels8(), light.pixels8(), lut->pixels32(),
                     w * coveredH);
    } else {
        for (int y = 0; y < coveredH; ++y) {
            const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * w;
            shadeCombine(target->pixels32() + row, texels.pixels8() + row, light.pixels8() + row,
                         lut->pixels32(), coveredW);
        }
    }
}

TamselWarperLight32bpp::TamselWarperLight32bpp(TextParser& parser)
    : LitGridEffect(parser, kClassName) {
    engine = std::make_unique<WaveGrid>(target->width, target->height);
}

TamselFloor32bpp::TamselFloor32bpp(TextParser& parser) : LitGridEffect(parser, kClassName) {
    engine = std::make_unique<PlaneGrid>(target->width, target->height);
}

QuenbyWarper32bpp::QuenbyWarper32bpp(TextParser& parser) : LitGridEffect(parser, kClassName) {
    engine = std::make_unique<SwirlGrid>(target->width, target->height);
}

}  // namespace halvane
