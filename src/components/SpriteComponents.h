#pragma once

// Sprite players: one picture placed every frame by a sprite-placement track.
// The position is taken with the scale of the previous frame (1 on the first),
// then the track's scale is applied.

#include "pixels/Layer32bpp.h"
#include "pixels/Sprite.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// Places the sprite for this frame: setPosition with the scale still held,
// then the placement's scale.
void placeSprite(Sprite& sprite, const SpritePlacement& p, const Layer32bpp& target);

// "target32bpp image32bpp tracksprite renduTrack": plain kind, pixels equal
// to 0 transparent.
class SpriteKeytrack32bpp : public Component {
public:
    static constexpr const char* kClassName = "SpriteKeytrack32bpp";
    explicit SpriteKeytrack32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Sprite sprite_;
    KeytrackSprite* placement_;
    KeytrackInt* mode_;
};

// "target32bpp image32bpp alphamap8bpp tracksprite": translucency from an
// alpha map of the picture's size.
class SpriteAlphamapKeytrack32bpp : public Component {
public:
    static constexpr const char* kClassName = "SpriteAlphamapKeytrack32bpp";
    SpriteAlphamapKeytrack32bpp(Sequencer& sequencer, TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Sprite sprite_;
    KeytrackSprite* placement_;
};

// "target32bpp image32bpp tracksprite": translucency from the picture's own
// alpha bytes.
class SpriteAlphachanelKeytrack32bpp : public Component {
public:
    static constexpr const char* kClassName = "SpriteAlphachanelKeytrack32bpp";
    explicit SpriteAlphachanelKeytrack32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Sprite sprite_;
    KeytrackSprite* placement_;
};

// "target32bpp image8bpp palette trackSprite": 8-bit picture through a
// palette, every index drawn; nothing is drawn while scaled.
class SpriteBitmapKeytrack32bpp : public Component {
public:
    static constexpr const char* kClassName = "SpriteBitmapKeytrack32bpp";
    explicit SpriteBitmapKeytrack32bpp(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    Layer32bpp* target_;
    Sprite sprite_;
    KeytrackSprite* placement_;
};

}  // namespace halvane
