/*
 * On its first run, replaces whatever music is playing with a module; later runs return at once.
 * The timer restart and clock offset come before the noSound test, so the clock behaves the same
 * without sound.
 */
#include "sound/PlayModule.h"

#include "script/TextParser.h"
#include "shell/LogStream.h"
#include "shell/PlayerConfig.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"

namespace halvane {

// Members are initialised in the order the class declares them, so that order has to match the
// script's: filename, startPosition, timeOffset.
PlayModule::PlayModule(TextParser& parser)
    : filename(parser.readString()),
      startPosition(parser.readInt()),
      timeOffset(parser.readFloat()) {}

void PlayModule::run(float) {
    if (started) {
        return;
    }
    started = true;
    restartTimer(soundTimer());
    soundState.clockOffset = timeOffset;
    SoundLibrary& library = SoundLibrary::instance();
    if (soundState.song != nullptr) {
        library.stopSong(soundState.song);
        library.freeSong(soundState.song);
        soundState.song = nullptr;
    }
    if (soundState.stream != nullptr) {
        library.stopStream(soundState.stream);
        library.closeStream(soundState.stream);
        soundState.stream = nullptr;
    }
    if (playerConfig.noSound) {
        return;
    }
    logLine("loading of ", filename);
    // May be null after a failed load; playSong and setOrder both accept that.
    soundState.song = library.loadSong(filename);
    logLine("playing of ", filename);
    library.playSong(soundState.song);
    library.setOrder(soundState.song, startPosition);
}

}  // namespace halvane
