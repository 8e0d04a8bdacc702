#pragma once

#include <cstdint>

#include "sound/AudioDevice.h"

namespace halvane {

// The sound output through SDL's audio subsystem: 16-bit stereo, callback
// driven, blocks of kBufferFrames. SDL_AUDIODRIVER selects the driver as
// usual ("dummy" plays into nothing at real-time pace).
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int kBufferFrames = 1024;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;

    bool open(int rate, Callback callback, void* user, std::string& reason) override;
    void close() override;
    void lock() override;
    void unlock() override;
    // The block just filled plus the one the output is playing.
    int queuedFrames() const override { return 2 * bufferFrames_; }

private:
    static void trampoline(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int bufferFrames_ = kBufferFrames;
    Callback callback_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace halvane
