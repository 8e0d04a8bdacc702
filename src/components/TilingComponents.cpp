/*
 * Covers a 32-bit target with repeated copies of a source picture, on a grid shifted by an offset
 * that changes with time. Each constructor reads its parameters in script order, checks the
 * source's sides and keeps one sprite as the tile. Each run gets a pair of offsets, from noise or
 * from wrapped integer tracks, and passes the sprite to tileLayer, which moves it from cell to
 * cell and draws it with the given routine.
 */
#include "components/TilingComponents.h"

#include <string>

#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// The first tile position at or left of 0 that still reaches column 0:
// tiles entirely left of (or above) the target draw nothing, so they are
// skipped instead of walked through one by one.
int firstTile(int offset, int size) {
    // Widened before the sign change, since negating the lowest int would overflow.
    long long start = -static_cast<long long>(offset);
    // Equality counts too, because a tile at exactly -size ends just before column 0. With size
    // 32, offset 70 gives -70 + 2 * 32 = -6 and offset 32 gives 0.
    if (start <= -size) {
        start += ((-start) / size) * size;
    }
    return static_cast<int>(start);
}

// A non-negative remainder.
int wrap(int value, int size) {
    // C++ remainders take the sign of the value: -5 % 32 is -5, which becomes 27.
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// The lower bound matters beyond drawing: firstTile and wrap divide by these sides and tileLayer
// steps by them, so a zero would divide by zero.
void requireTileSize(const Sequencer& sequencer, const char* component, const char* name,
                     const Layer& source) {
    if (source.width < 1 || source.height < 1 || source.width > Sprite::kMaxPictureSide ||
        source.height > Sprite::kMaxPictureSide) {
        rejectParameters(sequencer, component,
                         "source " + describe(name, source) +
                             " cannot be tiled: sides must be 1 to " +
                             std::to_string(Sprite::kMaxPictureSide) + " pixels");
    }
}

// Takes three integers in script order: both amplitudes, then one hold time shared by the two
// axes.
void readNoise(TextParser& parser, NoiseSource& x, NoiseSource& y) {
    x.amplitude = static_cast<float>(parser.readInt());
    y.amplitude = static_cast<float>(parser.readInt());
    const float hold = static_cast<float>(parser.readInt());
    x.period = hold;
    y.period = hold;
}

Sprite opaqueTile(const Layer32bpp& source) {
    Sprite tile(source);
    tile.keyFlag = 1;
    return tile;
}

Sprite paletteTile(const Layer8bpp& source, const Palette& palette) {
    Sprite tile(source);
    tile.keyFlag = 1;
    tile.setPalette(&palette);
    return tile;
}

}  // namespace

void tileLayer(Sprite& tile, Layer32bpp& target, int ox, int oy,
               void (Sprite::*drawTile)(Layer32bpp&, const ClipWindow&)) {
    // One clip window serves the whole grid, as only the tile moves between draws. The sprite's
    // position is overwritten for each cell, so callers need not set it.
    const ClipWindow window(target);
    for (int y = firstTile(oy, tile.height); y < target.height; y += tile.height) {
        for (int x = firstTile(ox, tile.width); x < target.width; x += tile.width) {
            tile.x = x;
            tile.y = y;
            (tile.*drawTile)(target, window);
        }
    }
}

CopyLayerRandomOffset32bpp::CopyLayerRandomOffset32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readLayer32(parser).value;
    const Named<Layer32bpp> source = readLayer32(parser);
    requireTileSize(sequencer, kClassName, source.name, *source);
    tile_ = opaqueTile(*source);
    readNoise(parser, noiseX_, noiseY_);
    mode_ = aquireKeytrackInt(parser);
}

void CopyLayerRandomOffset32bpp::run(float t) {
    const int ox = noiseX_.sample(t);
    const int oy = noiseY_.sample(t);
    // The mode is set once before tiling, so the whole grid of a frame shares it.
    tile_.mode = mode_->evaluate(t);
    tileLayer(tile_, *target_, ox, oy, &Sprite::draw);
}

CopyBitmapLayerRandomOffset32bpp::CopyBitmapLayerRandomOffset32bpp(Sequencer& sequencer,
                                                                   TextParser& parser) {
    target_ = readLayer32(parser).value;
    const Named<Layer8bpp> source = readLayer8(parser);
    requireTileSize(sequencer, kClassName, source.name, *source);
    // The source was read in an earlier statement, which keeps it ahead of the palette in script
    // order.
    tile_ = paletteTile(*source, *readPalette(parser));
    readNoise(parser, noiseX_, noiseY_);
}

void CopyBitmapLayerRandomOffset32bpp::run(float t) {
    const int ox = noiseX_.sample(t);
    const int oy = noiseY_.sample(t);
    tileLayer(tile_, *target_, ox, oy, &Sprite::drawBitmap);
}

CopyLayerWrapAround32bpp::CopyLayerWrapAround32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readLayer32(parser).value;
    const Named<Layer32bpp> source = readLayer32(parser);
    requireTileSize(sequencer, kClassName, source.name, *source);
    tile_ = opaqueTile(*source);
    offsetX_ = aquireKeytrackInt(parser);
    offsetY_ = aquireKeytrackInt(parser);
    mode_ = aquireKeytrackInt(parser);
}

void CopyLayerWrapAround32bpp::run(float t) {
    // Wrapping leaves the picture unchanged because the grid repeats every tile width. For a width
    // of 256, offset -1 becomes 255: the first tile starts at -255 and the next at column 1.
    const int ox = wrap(offsetX_->evaluate(t), tile_.width);
    const int oy = wrap(offsetY_->evaluate(t), tile_.height);
    tile_.mode = mode_->evaluate(t);
    tileLayer(tile_, *target_, ox, oy, &Sprite::draw);
}

CopyBitmapLayerWrapAround32bpp::CopyBitmapLayerWrapAround32bpp(Sequencer& sequencer,
                                                               TextParser& parser) {
    target_ = readLayer32(parser).value;
    const Named<Layer8bpp> source = readLayer8(parser);
    requireTileSize(sequencer, kClassName, source.name, *source);
    tile_ = paletteTile(*source, *readPalette(parser));
    offsetX_ = aquireKeytrackInt(parser);
    offsetY_ = aquireKeytrackInt(parser);
}

void CopyBitmapLayerWrapAround32bpp::run(float t) {
    const int ox = wrap(offsetX_->evaluate(t), tile_.width);
    const int oy = wrap(offsetY_->evaluate(t), tile_.height);
    tileLayer(tile_, *target_, ox, oy, &Sprite::drawBitmap);
}

}  // namespace halvane
