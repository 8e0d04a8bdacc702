#pragma once

// Components that rewrite a repository track, on every run, to one key
// holding a source value plus a wobble: held random noise or an oscillation.
// Components reading the track later in the same frame see the disturbed
// value. x and y are disturbed; the scales of a sprite placement pass
// through.

#include <array>

#include "components/Oscillator.h"
#include "pixels/NoiseSource.h"
#include "resources/KeyValues.h"
#include "resources/Keytrack.h"
#include "script/Component.h"

namespace halvane {

class TextParser;

// Held noise: a float NoiseSource of amplitude 2 * ampl whose value is held
// for `hold` seconds, shifted by -ampl so the disturbance lies in
// [-ampl, +ampl).
struct NoiseWobble {
    void configure(float ampl, float hold);
    float offset(float t);

    NoiseSourceFloat source;
    float ampl = 0.0f;
};

// Oscillation: an Oscillator of amplitude 2 * ampl and frequency k.
struct SineWobble {
    void configure(float ampl, float k);
    float offset(float t) { return oscillator.sample(t); }

    Oscillator oscillator;
};

// The disturbed coordinates of each track value type.
template <typename Value>
struct Disturbed;

template <>
struct Disturbed<float> {
    static constexpr int kCoordinates = 1;
    static float apply(float v, const std::array<float, 1>& d) { return v + d[0]; }
};

template <>
struct Disturbed<TrackVector2> {
    static constexpr int kCoordinates = 2;
    static TrackVector2 apply(TrackVector2 v, const std::array<float, 2>& d) {
        return {v.x + d[0], v.y + d[1]};
    }
};

template <>
struct Disturbed<SpritePlacement> {
    static constexpr int kCoordinates = 2;
    static SpritePlacement apply(SpritePlacement v, const std::array<float, 2>& d) {
        return {v.x + d[0], v.y + d[1], v.scaleX, v.scaleY};
    }
};

// "target source ampl frequence" (one coordinate) or "target source amplX
// amplY frequence" (two). The wobble sources exist, seeded x before y,
// before the parameters are read. Name supplies kClassName.
template <typename Track, typename Wobble, typename Name>
class KeytrackGenerator : public Component {
public:
    using Value = typename Track::ValueType;
    static constexpr int kCoordinates = Disturbed<Value>::kCoordinates;
    static constexpr const char* kClassName = Name::kClassName;

    explicit KeytrackGenerator(TextParser& parser);
    const char* name() const override { return kClassName; }
    void run(float t) override;

private:
    std::array<Wobble, kCoordinates> wobbles_;
    Track* target_ = nullptr;
    Track* source_ = nullptr;
};

namespace generator_names {
struct FloatNoise {
    static constexpr const char* kClassName = "KeytrackFloatNoise";
};
struct Vector2Noise {
    static constexpr const char* kClassName = "KeytrackVector2Noise";
};
struct SpriteNoise {
    static constexpr const char* kClassName = "KeytrackSpriteNoise";
};
struct FloatSinus {
    static constexpr const char* kClassName = "KeytrackFloatSinus";
};
struct Vector2Sinus {
    static constexpr const char* kClassName = "KeytrackVector2Sinus";
};
struct SpriteSinus {
    static constexpr const char* kClassName = "KeytrackSpriteSinus";
};
}  // namespace generator_names

using KeytrackFloatNoise =
    KeytrackGenerator<KeytrackFloat, NoiseWobble, generator_names::FloatNoise>;
using KeytrackVector2Noise =
    KeytrackGenerator<KeytrackVector2, NoiseWobble, generator_names::Vector2Noise>;
using KeytrackSpriteNoise =
    KeytrackGenerator<KeytrackSprite, NoiseWobble, generator_names::SpriteNoise>;
using KeytrackFloatSinus =
    KeytrackGenerator<KeytrackFloat, SineWobble, generator_names::FloatSinus>;
using KeytrackVector2Sinus =
    KeytrackGenerator<KeytrackVector2, SineWobble, generator_names::Vector2Sinus>;
using KeytrackSpriteSinus =
    KeytrackGenerator<KeytrackSprite, SineWobble, generator_names::SpriteSinus>;

extern template class KeytrackGenerator<KeytrackFloat, NoiseWobble, generator_names::FloatNoise>;
extern template class KeytrackGenerator<KeytrackVector2, NoiseWobble,
                                        generator_names::Vector2Noise>;
extern template class KeytrackGenerator<KeytrackSprite, NoiseWobble, generator_names::SpriteNoise>;
extern template class KeytrackGenerator<KeytrackFloat, SineWobble, generator_names::FloatSinus>;
extern template class KeytrackGenerator<KeytrackVector2, SineWobble, generator_names::Vector2Sinus>;
extern template class KeytrackGenerator<KeytrackSprite, SineWobble, generator_names::SpriteSinus>;

}  // namespace halvane
