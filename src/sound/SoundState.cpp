/*
 * Chooses the clock the demo follows and sets the order in which music is let go. The handles in
 * soundState decide: while one is set, demoTime asks the library for that piece's position, and
 * with both null it reads the timer. beginMusic restarts the timer and clears the handles, so time
 * counts from the new offset until another handle is stored.
 */
#include "sound/SoundState.h"

#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "sound/SoundLibrary.h"

namespace halvane {

SoundState soundState;

bool soundInit() {
    // Done before the early returns, so the clock starts from zero even without sound.
    restartTimer(soundTimer());
    soundState.clockOffset = 0.0f;
    if (playerConfig.noSound) {
        return true;
    }
    if (!SoundLibrary::versionSupported()) {
        logLine("soundInit : the decoder libraries are older than required, playing without sound");
        return false;
    }
    return SoundLibrary::instance().init(SoundLibrary::kMixRate);
}

float demoTime() {
    SoundLibrary& library = SoundLibrary::instance();
    // A module wins over a stream. At 1500 ms with an offset of 2, the result is 3.5 seconds.
    if (soundState.song != nullptr) {
        return static_cast<float>(library.songTime(soundState.song)) * 0.001f +
               soundState.clockOffset;
    }
    if (soundState.stream != nullptr) {
        return static_cast<float>(library.streamTime(soundState.stream)) * 0.001f +
               soundState.clockOffset;
    }
    return static_cast<float>(soundTimer().read() + soundState.clockOffset);
}

void releaseMusic() {
    SoundLibrary& library = SoundLibrary::instance();
    if (soundState.song != nullptr) {
        library.stopSong(soundState.song);
        library.freeSong(soundState.song);
        // Cleared so that a second release does nothing and demoTime no longer uses the freed
        // handle.
        soundState.song = nullptr;
    }
    if (soundState.stream != nullptr) {
        library.stopStream(soundState.stream);
        library.closeStream(soundState.stream);
        soundState.stream = nullptr;
    }
}

void beginMusic(float timeOffset) {
    restartTimer(soundTimer());
    soundState.clockOffset = timeOffset;
    releaseMusic();
}

void soundClose() {
    SoundLibrary& library = SoundLibrary::instance();
    releaseMusic();
    if (!playerConfig.noSound) {
        library.close();
    }
}

}  // namespace halvane
