#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sound/SoundSource.h"

namespace halvane {

class AudioDevice;

// Mixes the module voice and the stream voice into 16-bit stereo blocks for
// the device, and keeps the clock of what is heard.
//
// Heard position: frames handed to the device minus the frames still queued,
// taken at each device callback and advanced in between by a monotonic clock,
// never past what was handed and never backwards. At each callback the
// estimate lies within one block after handed minus queued; a late callback
// does not pull it back, as the running estimate is kept while it agrees. A voice's position is its
// base (a seek target) plus the frames heard since it started.
//
// Not thread-aware: the owner holds the device lock around every call made
// off the device's callback.
class Mixer {
public:
    enum Voice { kSongVoice = 0, kStreamVoice = 1, kVoiceCount = 2 };
    static constexpr int kUnityVolume = 255;
    // Largest block mixed in one go; longer requests are cut into such blocks.
    static constexpr int kBlockFrames = 4096;

    Mixer(int rate, std::function<double()> clock);

    void setDevice(const AudioDevice* device) { device_ = device; }

    // Device callback entry: `user` is the Mixer.
    static void deviceCallback(void* user, std::int16_t* frames, int frameCount);
    // Fills `frameCount` frames with the sum of the playing voices.
    void mix(std::int16_t* out, int frameCount);

    // Starts `source` on `voice` at position `baseMs`; it is heard from the
    // next frame handed to the device.
    void start(Voice voice, SoundSource* source, double baseMs);
    void stop(Voice voice);
    // The voice's source jumped to `baseMs` (a seek) at the next frame handed.
    void rebase(Voice voice, double baseMs);
    // 0..255 (clamped); applies from the next block.
    void setVolume(Voice voice, int volume);
    int volume(Voice voice) const { return voices_[voice].volume; }
    bool playing(Voice voice) const { return voices_[voice].source != nullptr; }
    SoundSource* source(Voice voice) const { return voices_[voice].source; }

    // Position in milliseconds of the voice's sample heard now (monotonic
    // between start/rebase calls); 0 for an idle voice that never played.
    double positionMs(Voice voice);

    std::int64_t handedFrames() const { return handed_; }
    // The heard frame estimate (fractional), as positionMs uses it.
    double heardFrame();

private:
    struct VoiceState {
        SoundSource* source = nullptr;
        int volume = kUnityVolume;
        std::int64_t startFrame = 0;  // first handed frame of this voice
        double baseMs = 0.0;
        double lastMs = 0.0;  // last reported position
    };

    int rate_;
    std::function<double()> clock_;
    const AudioDevice* device_ = nullptr;
    VoiceState voices_[kVoiceCount];
    std::int64_t handed_ = 0;
    double anchorFrame_ = 0.0;  // heard frame estimated at the last callback
    double anchorTime_ = 0.0;   // clock reading at the last callback
    bool anchored_ = false;
    double lastHeard_ = 0.0;
    int lastBlock_ = 0;  // frames of the last callback
    std::vector<std::int16_t> scratch_;
};

}  // namespace halvane
