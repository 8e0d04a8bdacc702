#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/PullOutput.h"

namespace halvane {
class AudioDevice;
}

namespace halvane::studio {

// What the studio hears: mixed blocks are queued here and played by the
// sound output on its own thread. Opens SDL audio through the sound layer's
// device; without an output it drops everything.
class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts the output; false when there is none (the studio stays silent).
    bool open();
    // Queues interleaved stereo frames; what does not fit is dropped.
    void push(const std::int16_t* frames, int frameCount);
    // Forgets what is queued (a pause or a seek cuts the sound at once).
    void flush();

    static constexpr int kQueueFrames = 44100 / 4;

private:
    static void fill(void* user, std::int16_t* frames, int frameCount);

    std::unique_ptr<AudioDevice> device_;
    std::vector<std::int16_t> queue_;  // ring of kQueueFrames stereo frames
    int head_ = 0;
    int count_ = 0;
};

// The clock and the sound of one studio run: a virtual timer the studio moves
// and the sound library's output pulled on demand up to it, exactly as the
// offline renderer mixes, so that a replay at a fixed frame rate gives the
// renderer's clock readings. The clock can also jump forward without mixing
// (a seek). Construct before soundInit; destroy after soundClose.
class StudioAudio {
public:
    explicit StudioAudio(AudioOutput* output);
    StudioAudio(const StudioAudio&) = delete;
    StudioAudio& operator=(const StudioAudio&) = delete;

    // Moves the clock to `seconds` and mixes up to it; `audible` sends the
    // mix to the output. Earlier times than the clock's are ignored.
    void setTime(double seconds, bool audible);
    // Moves the clock to `seconds` without mixing what lies between.
    void skipTo(double seconds);
    double now() const { return pull_.timer().now(); }

private:
    PullOutput pull_;
    AudioOutput* output_;
    std::int64_t framesMixed_ = 0;  // position of the mix, in frames of the clock
    std::vector<std::int16_t> block_;
};

}  // namespace halvane::studio
