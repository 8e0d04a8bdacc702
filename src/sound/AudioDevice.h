#pragma once

#include <cstdint>
#include <string>

namespace halvane {

// An output that pulls interleaved 16-bit stereo frames from a callback. The
// mixer only sees this interface: SdlAudioDevice plays through SDL, the
// offline renderer's device pulls on demand, tests use fakes.
class AudioDevice {
public:
    // Fills `frames` (interleaved left/right) with `frameCount` frames.
    using Callback = void (*)(void* user, std::int16_t* frames, int frameCount);

    virtual ~AudioDevice() = default;

    // Opens the output at `rate` Hz, stereo, 16-bit, and starts calling
    // `callback`. On failure returns false and sets `reason`.
    virtual bool open(int rate, Callback callback, void* user, std::string& reason) = 0;
    // Stops the callbacks; after it returns no callback runs.
    virtual void close() = 0;
    // Excludes the callback while held (the callback may run on another thread).
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Frames handed to the device that are not yet heard when a callback
    // returns (the block just filled plus what the output still holds).
    virtual int queuedFrames() const = 0;
};

}  // namespace halvane
