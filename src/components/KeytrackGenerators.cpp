/*
 * The constructor configures one wobble per coordinate, each with its own state. Each run samples
 * the source track and the wobbles at the same time t and writes the sums to the target track.
 */
#include "components/KeytrackGenerators.h"

#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

void NoiseWobble::configure(float amplitude, float hold) {
    ampl = amplitude;
    source.amplitude = 2.0f * amplitude;
    source.period = hold;
}

float NoiseWobble::offset(float t) {
    return source.sample(t) - ampl;
}

void SineWobble::configure(float ampl, float k) {
    oscillator.amplitude = 2.0f * ampl;
    oscillator.frequency = k;
}

template <typename Track, typename Wobble, typename Name>
KeytrackGenerator<Track, Wobble, Name>::KeytrackGenerator(TextParser& parser) {
    target_ = aquireTrack<Track>(parser);
    source_ = aquireTrack<Track>(parser);
    std::array<float, kCoordinates> ampl;
    for (float& a : ampl) {
        a = parser.readFloat();
    }
    // The amplitudes come first and one shared value follows, so they are buffered until it is
    // read: the hold time for noise, the frequency for the oscillation.
    const float last = parser.readFloat();
    for (int i = 0; i < kCoordinates; ++i) {
        wobbles_[i].configure(ampl[i], last);
    }
}

template <typename Track, typename Wobble, typename Name>
void KeytrackGenerator<Track, Wobble, Name>::run(float t) {
    const Value v = source_->evaluate(t);
    std::array<float, kCoordinates> d;
    for (int i = 0; i < kCoordinates; ++i) {
        d[i] = wobbles_[i].offset(t);
    }
    target_->setSingleKey(Disturbed<Value>::apply(v, d));
}

// The member definitions live here and not in the header, so each combination used elsewhere needs
// its own instantiation; a new alias without one fails at link time.
template class KeytrackGenerator<KeytrackFloat, NoiseWobble, generator_names::FloatNoise>;
template class KeytrackGenerator<KeytrackVector2, NoiseWobble, generator_names::Vector2Noise>;
template class KeytrackGenerator<KeytrackSprite, NoiseWobble, generator_names::SpriteNoise>;
template class KeytrackGenerator<KeytrackFloat, SineWobble, generator_names::FloatSinus>;
template class KeytrackGenerator<KeytrackVector2, SineWobble, generator_names::Vector2Sinus>;
template class KeytrackGenerator<KeytrackSprite, SineWobble, generator_names::SpriteSinus>;

}  // namespace halvane
