#include "components/sound/PlayModule.h"

#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "io/TextParser.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"

namespace halvane {

PlayModule::PlayModule(TextParser& parser)
    : filename(parser.readString()),
      startPosition(parser.readInt()),
      timeOffset(parser.readFloat()) {}

void PlayModule::run(float) {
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
    soundState.song = library.loadSong(filename);
    logLine("playing of ", filename);
    library.playSong(soundState.song);
    library.setOrder(soundState.song, startPosition);
}

}  // namespace halvane
