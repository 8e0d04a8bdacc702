#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/PullOutput.h"
#include "sound/WavWriter.h"

namespace halvane {

// The soundtrack of the offline renderer, in step with its virtual clock.
//
// Construct it before soundInit: it installs its VirtualTimer as the clock's
// timer and an on-demand output as the sound library's device, so the music
// is decoded (unless NOSOUND) and the music's position follows the virtual
// clock exactly, whether or not a WAV file is written. Per frame call
// setTime(frame time) before demoTime(); after soundClose call finish().
//
//   OfflineAudio audio(wavPath);          // "" to mix without writing
//   if (!audio.openOutput()) ...          // false: file could not be created
//   soundInit();
//   for each frame: audio.setTime(n / fps); t = demoTime(); sequencer.run(t);
//   soundClose();
//   audio.finish();                       // false: write error (logged)
//
// Output: 44100 Hz, 16-bit stereo PCM WAV, one frame per 1/44100 s of virtual
// time (silence while nothing plays, or with NOSOUND). Same input, same bytes.
class OfflineAudio {
public:
    explicit OfflineAudio(std::string wavPath);
    // Restores the default timer and device.
    ~OfflineAudio();
    OfflineAudio(const OfflineAudio&) = delete;
    OfflineAudio& operator=(const OfflineAudio&) = delete;

    // Creates the WAV file (no-op returning true without a path); logs and
    // returns false when it cannot be created.
    bool openOutput();
    // Moves the virtual clock to `seconds` and mixes the audio up to it (at
    // most the 6.7 hours a WAV file holds). Earlier times than the last one
    // are ignored.
    void setTime(double seconds);
    // Completes the WAV file; false on a write error (logged).
    bool finish();

    VirtualTimer& timer() { return output_.timer(); }
    // Frames produced so far.
    std::int64_t framesMixed() const { return framesMixed_; }

private:
    void emit(int frames);

    std::string wavPath_;
    PullOutput output_;
    WavWriter wav_;
    std::int64_t framesMixed_ = 0;
    std::vector<std::int16_t> block_;
};

}  // namespace halvane
