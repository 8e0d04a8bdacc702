/*
 * Connects the sound library to a caller that asks for audio when it wants it. The constructor
 * installs the virtual timer, a device factory and a clock source; when the library opens, its
 * handle attaches the mixer's callback to the PullDevice, and pull then runs that callback
 * directly. A PullOutput has to exist before SoundLibrary::init, which is where the factory and
 * clock are read.
 */
#include "sound/PullOutput.h"

#include <cstring>
#include <string>

#include "sound/AudioDevice.h"
#include "sound/SoundLibrary.h"

namespace halvane {

// The mixer's callback, called on demand with nothing queued, so what is
// heard is exactly what was mixed.
class PullDevice {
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

// What the sound library owns: a handle on the PullOutput's device.
class PullDeviceHandle final : public AudioDevice {
public:
    explicit PullDeviceHandle(PullDevice* device) : device_(device) {}
    // SoundLibrary::close closes the handle and then destroys it, so detach runs twice; the second
    // call changes nothing.
    ~PullDeviceHandle() override { close(); }

    bool open(int rate, Callback callback, void* user, std::string& reason) override {
        if (rate != SoundLibrary::kMixRate) {
            reason = "the on-demand output mixes at 44100 Hz only";
            return false;
        }
        device_->attach(callback, user);
        return true;
    }
    void close() override { device_->detach(); }
    // No lock is needed here, as the callback runs inside pull on the caller's own thread.
    void lock() override {}
    void unlock() override {}
    int queuedFrames() const override { return 0; }

private:
    PullDevice* device_;
};

}  // namespace

PullOutput::PullOutput() : device_(std::make_unique<PullDevice>()) {
    installTimer(&timer_);
    PullDevice* device = device_.get();
    SoundLibrary& library = SoundLibrary::instance();
    library.setDeviceFactory([device] { return std::make_unique<PullDeviceHandle>(device); });
    library.setClockSource([this] { return timer_.now(); });
}

PullOutput::~PullOutput() {
    SoundLibrary& library = SoundLibrary::instance();
    // Still attached means the library holds a handle pointing at device_, so it must close while
    // device_ is alive.
    if (device_->attached()) {
        library.close();
    }
    // The factory and clock lambdas capture pointers into this object and must be dropped before
    // it goes.
    library.setDeviceFactory(nullptr);
    library.setClockSource(nullptr);
    installTimer(nullptr);
}

void PullOutput::pull(std::int16_t* frames, int frameCount) {
    device_->pull(frames, frameCount);
}

}  // namespace halvane
