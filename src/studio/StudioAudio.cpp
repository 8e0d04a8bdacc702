/*
 * Advances a virtual clock and mixes the sound library's output up to it in blocks, which may be
 * passed on to a ring buffer. The device's callback empties that ring. Both sides touch the same
 * head and count, so push() and flush() change them under the device's lock. Clock and mix
 * position move together, and neither goes backwards.
 */
#include "studio/StudioAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "sound/AudioDevice.h"
#include "sound/SdlAudioDevice.h"
#include "sound/SoundLibrary.h"

namespace halvane::studio {

namespace {

constexpr int kBlockFrames = 4096;
// A frame of the clock never mixes more than this (a stall, not a seek).
constexpr double kMaxMixSeconds = 10.0;

}  // namespace

AudioOutput::AudioOutput() : queue_(static_cast<std::size_t>(kQueueFrames) * 2) {}

AudioOutput::~AudioOutput() {
    // Closing here, before the members are destroyed, matters: the callback reads the queue, which
    // is destroyed ahead of the device pointer.
    if (device_) {
        device_->close();
    }
}

bool AudioOutput::open() {
    auto device = std::make_unique<SdlAudioDevice>();
    std::string reason;
    if (!device->open(SoundLibrary::kMixRate, &AudioOutput::fill, this, reason)) {
        return false;
    }
    // The device is kept only once it has opened; until then push() and flush() return at once.
    device_ = std::move(device);
    return true;
}

// Copies out what is queued and fills the remainder of the request with silence, so an underrun is
// heard as a gap.
void AudioOutput::fill(void* user, std::int16_t* frames, int frameCount) {
    auto& self = *static_cast<AudioOutput*>(user);
    const int taken = std::min(frameCount, self.count_);
    for (int i = 0; i < taken; ++i) {
        // The ring holds 11025 frames, so with the head at 11000 the frame at i = 30 is found at
        // index 5.
        const int at = (self.head_ + i) % kQueueFrames;
        frames[2 * i] = self.queue_[2 * at];
        frames[2 * i + 1] = self.queue_[2 * at + 1];
    }
    self.head_ = (self.head_ + taken) % kQueueFrames;
    self.count_ -= taken;
    std::memset(frames + 2 * taken, 0,
                static_cast<std::size_t>(frameCount - taken) * 2 * sizeof(std::int16_t));
}

void AudioOutput::push(const std::int16_t* frames, int frameCount) {
    if (!device_) {
        return;
    }
    device_->lock();
    // When the ring is nearly full the newest frames are the ones lost; queued sound is never
    // overwritten.
    const int room = std::min(frameCount, kQueueFrames - count_);
    for (int i = 0; i < room; ++i) {
        const int at = (head_ + count_ + i) % kQueueFrames;
        queue_[2 * at] = frames[2 * i];
        queue_[2 * at + 1] = frames[2 * i + 1];
    }
    count_ += room;
    device_->unlock();
}

void AudioOutput::flush() {
    if (!device_) {
        return;
    }
    device_->lock();
    count_ = 0;
    device_->unlock();
}

StudioAudio::StudioAudio(AudioOutput* output)
    : output_(output), block_(static_cast<std::size_t>(kBlockFrames) * 2) {}

void StudioAudio::setTime(double seconds, bool audible) {
    // The negated comparison also turns away a NaN, along with an unchanged time.
    if (!(seconds > pull_.timer().now())) {
        return;
    }
    // The cap counts from the mix position. A jump of 15 seconds mixes the first 10, and the
    // remaining 5 are skipped below.
    const std::int64_t limit =
        framesMixed_ + static_cast<std::int64_t>(kMaxMixSeconds * SoundLibrary::kMixRate);
    pull_.timer().setNow(seconds);
    const std::int64_t wanted = std::llround(seconds * SoundLibrary::kMixRate);
    const std::int64_t target = std::min(limit, wanted);
    while (framesMixed_ < target) {
        const int frames =
            static_cast<int>(std::min<std::int64_t>(kBlockFrames, target - framesMixed_));
        pull_.pull(block_.data(), frames);
        // Inaudible blocks are still pulled, so the library's playback advances just the same.
        if (audible && output_ != nullptr) {
            output_->push(block_.data(), frames);
        }
        framesMixed_ += frames;
    }
    // A stall longer than the cap is skipped rather than mixed.
    framesMixed_ = std::max(framesMixed_, wanted);
}

void StudioAudio::skipTo(double seconds) {
    if (!(seconds > pull_.timer().now())) {
        return;
    }
    pull_.timer().setNow(seconds);
    // The mix position jumps too; otherwise the next setTime() would mix the stretch that was
    // skipped.
    framesMixed_ = std::llround(seconds * SoundLibrary::kMixRate);
}

}  // namespace halvane::studio
