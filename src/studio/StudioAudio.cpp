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

// The sound library's output during a studio run: the mixer is pulled from
// the studio's thread, never from a device thread.
class PullDevice final : public AudioDevice {
public:
    bool open(int rate, Callback callback, void* user, std::string& reason) override {
        if (rate != SoundLibrary::kMixRate) {
            reason = "the studio mixes at 44100 Hz only";
            return false;
        }
        callback_ = callback;
        user_ = user;
        return true;
    }
    void close() override { callback_ = nullptr; }
    void lock() override {}
    void unlock() override {}
    int queuedFrames() const override { return 0; }

    void pull(std::int16_t* frames, int frameCount) {
        if (callback_ != nullptr) {
            callback_(user_, frames, frameCount);
        } else {
            std::memset(frames, 0, static_cast<std::size_t>(frameCount) * 2 * sizeof(std::int16_t));
        }
    }
    bool attached() const { return callback_ != nullptr; }

private:
    Callback callback_ = nullptr;
    void* user_ = nullptr;
};

namespace {

// The library owns its device; this one forwards to the run's PullDevice.
class PullDeviceHandle final : public AudioDevice {
public:
    explicit PullDeviceHandle(PullDevice* device) : device_(device) {}
    ~PullDeviceHandle() override { close(); }
    bool open(int rate, Callback callback, void* user, std::string& reason) override {
        return device_->open(rate, callback, user, reason);
    }
    void close() override { device_->close(); }
    void lock() override {}
    void unlock() override {}
    int queuedFrames() const override { return 0; }

private:
    PullDevice* device_;
};

}  // namespace

AudioOutput::AudioOutput() : queue_(static_cast<std::size_t>(kQueueFrames) * 2) {}

AudioOutput::~AudioOutput() {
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
    device_ = std::move(device);
    return true;
}

void AudioOutput::fill(void* user, std::int16_t* frames, int frameCount) {
    auto& self = *static_cast<AudioOutput*>(user);
    const int taken = std::min(frameCount, self.count_);
    for (int i = 0; i < taken; ++i) {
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
    : device_(std::make_unique<PullDevice>()),
      output_(output),
      block_(static_cast<std::size_t>(kBlockFrames) * 2) {
    installTimer(&timer_);
    PullDevice* device = device_.get();
    SoundLibrary& library = SoundLibrary::instance();
    library.setDeviceFactory([device] { return std::make_unique<PullDeviceHandle>(device); });
    library.setClockSource([this] { return timer_.now(); });
}

StudioAudio::~StudioAudio() {
    SoundLibrary& library = SoundLibrary::instance();
    if (device_->attached()) {
        library.close();
    }
    library.setDeviceFactory(nullptr);
    library.setClockSource(nullptr);
    installTimer(nullptr);
}

void StudioAudio::setTime(double seconds, bool audible) {
    if (!(seconds > timer_.now())) {
        return;
    }
    const std::int64_t limit =
        framesMixed_ + static_cast<std::int64_t>(kMaxMixSeconds * SoundLibrary::kMixRate);
    timer_.setNow(seconds);
    const std::int64_t wanted = std::llround(seconds * SoundLibrary::kMixRate);
    const std::int64_t target = std::min(limit, wanted);
    while (framesMixed_ < target) {
        const int frames =
            static_cast<int>(std::min<std::int64_t>(kBlockFrames, target - framesMixed_));
        device_->pull(block_.data(), frames);
        if (audible && output_ != nullptr) {
            output_->push(block_.data(), frames);
        }
        framesMixed_ += frames;
    }
    // A stall longer than the cap is skipped rather than mixed.
    framesMixed_ = std::max(framesMixed_, wanted);
}

void StudioAudio::skipTo(double seconds) {
    if (!(seconds > timer_.now())) {
        return;
    }
    timer_.setNow(seconds);
    framesMixed_ = std::llround(seconds * SoundLibrary::kMixRate);
}

}  // namespace halvane::studio
