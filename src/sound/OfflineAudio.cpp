#include "sound/OfflineAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/LogStream.h"
#include "sound/AudioDevice.h"
#include "sound/SoundLibrary.h"

namespace halvane {

// The renderer's output: the mixer's callback is called on demand, from the
// one thread, with nothing queued, so what is heard is exactly what was mixed.
class OfflineDevice {
public:
    void attach(AudioDevice::Callback callback, void* user) {
        callback_ = callback;
        user_ = user;
    }
    void detach() { attach(nullptr, nullptr); }
    bool attached() const { return callback_ != nullptr; }

    void pull(std::int16_t* frames, int frameCount) {
        if (callback_ != nullptr) {
            callback_(user_, frames, frameCount);
        } else {
            std::memset(frames, 0, static_cast<std::size_t>(frameCount) * 2 * sizeof(std::int16_t));
        }
    }

private:
    AudioDevice::Callback callback_ = nullptr;
    void* user_ = nullptr;
};

namespace {

// What the sound library owns: a handle on the OfflineAudio's device.
class OfflineDeviceHandle final : public AudioDevice {
public:
    explicit OfflineDeviceHandle(OfflineDevice* device) : device_(device) {}
    ~OfflineDeviceHandle() override { close(); }

    bool open(int rate, Callback callback, void* user, std::string& reason) override {
        if (rate != SoundLibrary::kMixRate) {
            reason = "the offline output mixes at 44100 Hz only";
            return false;
        }
        device_->attach(callback, user);
        return true;
    }
    void close() override { device_->detach(); }
    void lock() override {}
    void unlock() override {}
    int queuedFrames() const override { return 0; }

private:
    OfflineDevice* device_;
};

constexpr int kBlockFrames = 4096;
// The longest soundtrack a WAV file can hold (16-bit stereo, 4 GiB), about
// 6.7 hours; past it nothing more is mixed, so a far-off frame time cannot
// keep the renderer mixing for ever.
constexpr std::int64_t kMaxFrames = (std::int64_t{0xffffffff} - 44) / 4;

}  // namespace

OfflineAudio::OfflineAudio(std::string wavPath)
    : wavPath_(std::move(wavPath)),
      device_(std::make_unique<OfflineDevice>()),
      block_(static_cast<std::size_t>(kBlockFrames) * 2) {
    installTimer(&timer_);
    OfflineDevice* device = device_.get();
    SoundLibrary& library = SoundLibrary::instance();
    library.setDeviceFactory([device] { return std::make_unique<OfflineDeviceHandle>(device); });
    library.setClockSource([this] { return timer_.now(); });
}

OfflineAudio::~OfflineAudio() {
    SoundLibrary& library = SoundLibrary::instance();
    if (device_->attached()) {
        library.close();
    }
    library.setDeviceFactory(nullptr);
    library.setClockSource(nullptr);
    installTimer(nullptr);
    if (wav_.isOpen()) {
        wav_.finish();
    }
}

bool OfflineAudio::openOutput() {
    if (wavPath_.empty()) {
        return true;
    }
    if (!wav_.open(wavPath_, SoundLibrary::kMixRate, 2)) {
        logLine("OfflineAudio::openOutput : cannot create ", wavPath_);
        return false;
    }
    return true;
}

void OfflineAudio::emit(int frames) {
    device_->pull(block_.data(), frames);
    if (wav_.isOpen()) {
        wav_.write(block_.data(), static_cast<std::size_t>(frames));
    }
    framesMixed_ += frames;
}

void OfflineAudio::setTime(double seconds) {
    if (!(seconds > timer_.now())) {
        return;
    }
    timer_.setNow(seconds);
    const double wanted = seconds * SoundLibrary::kMixRate;
    const std::int64_t target =
        wanted < static_cast<double>(kMaxFrames) ? std::llround(wanted) : kMaxFrames;
    if (target == kMaxFrames && framesMixed_ < kMaxFrames) {
        logLine("OfflineAudio::setTime : the soundtrack stops at ",
                kMaxFrames / SoundLibrary::kMixRate, " s");
    }
    while (framesMixed_ < target) {
        emit(static_cast<int>(std::min<std::int64_t>(kBlockFrames, target - framesMixed_)));
    }
}

bool OfflineAudio::finish() {
    if (!wav_.isOpen()) {
        return true;
    }
    if (!wav_.finish()) {
        logLine("OfflineAudio::finish : write error on ", wavPath_);
        return false;
    }
    return true;
}

}  // namespace halvane
