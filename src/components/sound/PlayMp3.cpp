#include "components/sound/PlayMp3.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "io/TextParser.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"

namespace halvane {

namespace {

// Seconds to whole milliseconds, truncated toward zero; values beyond the int
// range saturate and NaN gives 0 (the seek clamps to the stream anyway).
int secondsToMilliseconds(float seconds) {
    const double ms = seconds * 1000.0;
    if (std::isnan(ms)) {
        return 0;
    }
    return static_cast<int>(std::clamp(ms, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

PlayMp3::PlayMp3(TextParser& parser)
    : filename(parser.readString()),
      startTime(secondsToMilliseconds(parser.readFloat())),
      timeOffset(parser.readFloat()) {}

void PlayMp3::run(float) {
    if (started) {
        return;
    }
    started = true;
    beginMusic(timeOffset);
    if (playerConfig.noSound) {
        return;
    }
    SoundLibrary& library = SoundLibrary::instance();
    logLine("loading of ", filename);
    soundState.stream = library.openStream(filename);
    logLine("playing of ", filename);
    library.playStream(soundState.stream);
    library.setStreamTime(soundState.stream, startTime);
}

}  // namespace halvane
