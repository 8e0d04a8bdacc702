/*
 * Draws one picture per component on each run: the placement track is evaluated, placeSprite
 * applies it, and the draw method for that kind of sprite follows. The sprite is a member because
 * its scale is carried from one frame to the next. The constructors look up layers and tracks
 * once, in parameter order.
 */
#include "components/SpriteComponents.h"

#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

void placeSprite(Sprite& sprite, const SpritePlacement& p, const Layer32bpp& target) {
    // Has to come before the scale writes: with track scales 2 and then 3, the first two positions
    // are worked out with 1 and 2.
    sprite.setPosition(p.x, p.y, target);
    sprite.scaleX = p.scaleX;
    sprite.scaleY = p.scaleY;
}

SpriteKeytrack32bpp::SpriteKeytrack32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      sprite_(*readLayer32(parser)),
      placement_(aquireKeytrackSprite(parser)),
      mode_(aquireKeytrackInt(parser)) {}

void SpriteKeytrack32bpp::run(float t) {
    const SpritePlacement p = placement_->evaluate(t);
    sprite_.mode = mode_->evaluate(t);
    placeSprite(sprite_, p, *target_);
    sprite_.draw(*target_, ClipWindow(*target_));
}

SpriteAlphamapKeytrack32bpp::SpriteAlphamapKeytrack32bpp(Sequencer& sequencer, TextParser& parser) {
    target_ = readLayer32(parser).value;
    const Named<Layer32bpp> picture = readLayer32(parser);
    const Named<Layer8bpp> alphamap = readLayer8(parser);
    // A 320 x 200 picture needs a map of at least 64000 pixels; a larger map or one of another
    // shape passes too.
    if (alphamap->pixelCount() < picture->pixelCount()) {
        rejectParameters(sequencer, kClassName,
                         "alpha map " + describe(alphamap.name, *alphamap) +
                             " is smaller than picture " + describe(picture.name, *picture));
    }
    // Assigning replaces the whole sprite, so the alpha map has to be attached afterwards.
    sprite_ = Sprite(*picture);
    sprite_.setAlphamap(alphamap->pixels8());
    placement_ = aquireKeytrackSprite(parser);
}

void SpriteAlphamapKeytrack32bpp::run(float t) {
    placeSprite(sprite_, placement_->evaluate(t), *target_);
    sprite_.drawAlphamap(*target_, ClipWindow(*target_));
}

SpriteAlphachanelKeytrack32bpp::SpriteAlphachanelKeytrack32bpp(TextParser& parser)
    : target_(readLayer32(parser).value),
      sprite_(*readLayer32(parser)),
      placement_(aquireKeytrackSprite(parser)) {}

void SpriteAlphachanelKeytrack32bpp::run(float t) {
    placeSprite(sprite_, placement_->evaluate(t), *target_);
    sprite_.drawAlphachannel(*target_, ClipWindow(*target_));
}

SpriteBitmapKeytrack32bpp::SpriteBitmapKeytrack32bpp(TextParser& parser)
    : target_(readLayer32(parser).value), sprite_(*readLayer8(parser)) {
    // The palette stands between picture and track in the parameters, so the track is read here
    // and not in the initialiser list.
    sprite_.setPalette(readPalette(parser).value);
    placement_ = aquireKeytrackSprite(parser);
}

void SpriteBitmapKeytrack32bpp::run(float t) {
    placeSprite(sprite_, placement_->evaluate(t), *target_);
    sprite_.drawBitmap(*target_, ClipWindow(*target_));
}

}  // namespace halvane
