/*
 * Starts a tracker module once, on the first run, and publishes it in the shared soundState, where
 * FadeVolume finds the song to fade.
 */
#include "components/sound/PlayModule.h"

#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "io/TextParser.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"

namespace halvane {

PlayModule::PlayModule(TextParser& parser)
    : filename_(parser.readString()),
      startPosition_(parser.readInt()),
      timeOffset_(parser.readFloat()) {}

void PlayModule::run(float) {
    if (started_) {
        return;
    }
    started_ = true;
    // Comes before the sound test so that the clock is re-based even when sound is off.
    beginMusic(timeOffset_);
    if (playerConfig.noSound) {
        return;
    }
    SoundLibrary& library = SoundLibrary::instance();
    logLine("loading of ", filename_);
    soundState.song = library.loadSong(filename_);
    logLine("playing of ", filename_);
    library.playSong(soundState.song);
    library.setOrder(soundState.song, startPosition_);
}

}  // namespace halvane
