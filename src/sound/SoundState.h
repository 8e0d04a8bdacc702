#pragma once

#include "sound/Timer.h"

namespace halvane {

class SoundSong;
class SoundStream;

// The one global sound state shared by the player shell and the sound
// components. `noSound` is playerConfig.noSound (config keyword NOSOUND): with
// it set, the sound library is never called.
struct SoundState {
    SoundSong* song = nullptr;      // the module of the last playModule start
    SoundStream* stream = nullptr;  // the stream of the last playMp3 start
    float clockOffset = 0.0f;       // seconds added to every clock reading
};

extern SoundState soundState;

// Player shell, once at start-up before the console opens: restarts the timer
// at zero, sets clockOffset to 0 and, unless NOSOUND, opens the sound output
// (44100 Hz, 16-bit stereo). Returns false when there is no usable output (the
// log says why in one line); the run goes on with the clock on the timer.
bool soundInit();

// Main loop, every frame: the demo time in seconds. While a module plays, its
// playing position (of the sample heard now) + clockOffset; else, while a
// stream plays, the stream position + clockOffset; else the timer reading +
// clockOffset.
float demoTime();

// Player shell, once at shutdown: stops and releases the module and the
// stream, then, unless NOSOUND, closes the sound output.
void soundClose();

// Stops and releases the module and the stream that play, if any.
void releaseMusic();

// The first run of playModule or playMp3: restarts the timer at zero, sets
// clockOffset to timeOffset and releases the music that played before, so
// that the clock follows the new piece from its own start.
void beginMusic(float timeOffset);

}  // namespace halvane
