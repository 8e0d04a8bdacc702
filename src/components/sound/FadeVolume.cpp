#include "components/sound/FadeVolume.h"

#include <limits>

#include "io/TextParser.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"

namespace halvane {

FadeVolume::FadeVolume(TextParser& parser) : begin_(parser.readFloat()), end_(parser.readFloat()) {}

int FadeVolume::volumeAt(float begin, float end, float t) {
    float v = (end - begin) * t + begin;
    // Capped at end whatever the order of begin and end, then at 1; no floor.
    if (v > end) {
        v = end;
    }
    if (v > 1.0f) {
        v = 1.0f;
    }
    // Truncated toward zero; a value below the int range (or NaN) becomes the
    // lowest int, which the sound layer plays as silence like any negative.
    const double volume = v * 255.0;
    if (!(volume > static_cast<double>(std::numeric_limits<int>::min()))) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(volume);
}

void FadeVolume::run(float t) {
    if (soundState.song == nullptr) {
        return;
    }
    SoundLibrary::instance().setMasterVolume(soundState.song, volumeAt(begin_, end_, t));
}

}  // namespace halvane
