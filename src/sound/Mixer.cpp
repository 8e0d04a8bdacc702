#include "sound/Mixer.h"

#include <algorithm>
#include <cstring>

#include "sound/AudioDevice.h"
#include "sound/SampleOps.h"

namespace halvane {

Mixer::Mixer(int rate, std::function<double()> clock)
    : rate_(rate), clock_(std::move(clock)), scratch_(static_cast<std::size_t>(kBlockFrames) * 2) {}

void Mixer::deviceCallback(void* user, std::int16_t* frames, int frameCount) {
    static_cast<Mixer*>(user)->mix(frames, frameCount);
}

void Mixer::mix(std::int16_t* out, int frameCount) {
    if (frameCount <= 0) {
        return;
    }
    for (int done = 0; done < frameCount;) {
        const int frames = std::min(kBlockFrames, frameCount - done);
        const std::size_t samples = static_cast<std::size_t>(frames) * 2;
        std::int16_t* block = out + static_cast<std::size_t>(done) * 2;
        bool filled = false;
        for (VoiceState& voice : voices_) {
            if (voice.source == nullptr) {
                continue;
            }
            // The first playing voice renders in place, the next into scratch.
            std::int16_t* target = filled ? scratch_.data() : block;
            const int got = std::clamp(voice.source->read(target, frames), 0, frames);
            std::memset(target + static_cast<std::size_t>(got) * 2, 0,
                        (samples - static_cast<std::size_t>(got) * 2) * sizeof(std::int16_t));
            applyGain(target, samples, volumeToGainQ15(voice.volume));
            if (filled) {
                mixSaturate(block, target, samples);
            }
            filled = true;
        }
        if (!filled) {
            std::memset(block, 0, samples * sizeof(std::int16_t));
        }
        done += frames;
    }
    handed_ += frameCount;
    // What the output holds says which frame is heard now, but a callback
    // that runs late says it late. So the estimate carried on by the clock
    // since the last callback is kept while it agrees with the new callback
    // (between its frame and one block after it); otherwise, or after a gap
    // of more than two blocks, it restarts from the callback's frame.
    const int queued = device_ != nullptr ? device_->queuedFrames() : 0;
    const double candidate = static_cast<double>(handed_ - queued);
    const double now = clock_ ? clock_() : 0.0;
    double anchor = candidate;
    const double gap = now - anchorTime_;
    if (anchored_ && gap >= 0.0 && gap * rate_ <= 2.0 * std::max(lastBlock_, frameCount)) {
        const double predicted = anchorFrame_ + gap * rate_;
        anchor = std::clamp(predicted, candidate, candidate + frameCount);
    }
    anchorFrame_ = anchor;
    anchorTime_ = now;
    lastBlock_ = frameCount;
    anchored_ = true;
}

double Mixer::heardFrame() {
    double estimate = anchorFrame_;
    if (clock_) {
        estimate += std::max(0.0, clock_() - anchorTime_) * rate_;
    }
    // Nothing is heard before it was handed to the output.
    estimate = std::min(estimate, static_cast<double>(handed_));
    estimate = std::max(estimate, lastHeard_);
    lastHeard_ = estimate;
    return estimate;
}

void Mixer::start(Voice voice, SoundSource* source, double baseMs) {
    VoiceState& v = voices_[voice];
    v.source = source;
    v.volume = kUnityVolume;
    v.startFrame = handed_;
    v.baseMs = baseMs;
    v.lastMs = baseMs;
}

void Mixer::stop(Voice voice) {
    voices_[voice].source = nullptr;
}

void Mixer::rebase(Voice voice, double baseMs) {
    VoiceState& v = voices_[voice];
    v.startFrame = handed_;
    v.baseMs = baseMs;
    v.lastMs = baseMs;
}

void Mixer::setVolume(Voice voice, int volume) {
    voices_[voice].volume = std::clamp(volume, 0, kUnityVolume);
}

double Mixer::positionMs(Voice voice) {
    VoiceState& v = voices_[voice];
    if (v.source == nullptr) {
        return v.lastMs;
    }
    const double heardSinceStart = std::max(0.0, heardFrame() - static_cast<double>(v.startFrame));
    const double ms = v.baseMs + heardSinceStart * 1000.0 / rate_;
    v.lastMs = std::max(ms, v.lastMs);
    return v.lastMs;
}

}  // namespace halvane
