/*
 * Starts a compressed stream once, on the first run, and keeps its handle in the shared
 * soundState. Later runs return at once.
 */
#include "components/sound/PlayMp3.h"

#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"

namespace halvane {

PlayMp3::PlayMp3(TextParser& parser)
    : filename_(parser.readString()),
      startTime_(readMilliseconds(parser)),
      timeOffset_(parser.readFloat()) {}

void PlayMp3::run(float) {
    if (started_) {
        return;
    }
    started_ = true;
    // Called ahead of the sound test, so a silent run still gets its clock re-based to
    // timeOffset_.
    beginMusic(timeOffset_);
    if (playerConfig.noSound) {
        return;
    }
    SoundLibrary& library = SoundLibrary::instance();
    logLine("loading of ", filename_);
    soundState.stream = library.openStream(filename_);
    logLine("playing of ", filename_);
    library.playStream(soundState.stream);
    library.setStreamTime(soundState.stream, startTime_);
}

}  // namespace halvane
