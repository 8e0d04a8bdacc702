/*
 * On its first run, frees the current song and stream, then opens a compressed stream and moves it
 * to the start time. The shared soundState keeps the stream for the components that run later.
 */
#include "sound/PlayMp3.h"

#include "script/TextParser.h"
#include "shell/LogStream.h"
#include "shell/PlayerConfig.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"

namespace halvane {

PlayMp3::PlayMp3(TextParser& parser)
    : filename(parser.readString()),
      startTime(static_cast<int>(parser.readFloat() * 1000.0)),
      timeOffset(parser.readFloat()) {}

void PlayMp3::run(float) {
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
    soundState.stream = library.openStream(filename);
    logLine("playing of ", filename);
    library.playStream(soundState.stream);
    // The seek follows playStream, so it rebases a voice that is already playing. A null stream
    // passes through both calls.
    library.setStreamTime(soundState.stream, startTime);
}

}  // namespace halvane
