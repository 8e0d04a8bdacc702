#include "sound/SdlAudioDevice.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

namespace halvane {

namespace {

// ALSA prints its own lines on standard error for every failed open (eight of
// them on a machine without a sound card); the log already says that there is
// no audio output.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open(int rate, Callback callback, void* user, std::string& reason) {
    if (device_ != 0) {
        return true;
    }
    snd_lib_error_set_handler(&quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    callback_ = callback;
    user_ = user;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::trampoline;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bufferFrames_ = have.samples > 0 ? have.samples : kBufferFrames;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::lock() {
    if (device_ != 0) {
        SDL_LockAudioDevice(device_);
    }
}

void SdlAudioDevice::unlock() {
    if (device_ != 0) {
        SDL_UnlockAudioDevice(device_);
    }
}

void SdlAudioDevice::trampoline(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->callback_(device->user_, reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace halvane
