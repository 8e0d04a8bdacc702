/*
 * Opens the audio output and plays one song and one stream through a Mixer. init creates the
 * device and the mixer together and close drops both, so a non-null mixer_ means open. Calls that
 * touch a voice or a source in play take the device lock, because the callback may be reading
 * them. Songs and streams belong to the caller from loadSong or openStream until freeSong or
 * closeStream, while the mixer merely borrows them.
 */
#include "sound/SoundLibrary.h"

#include <libopenmpt/libopenmpt.h>
#include <libopenmpt/libopenmpt_version.h>
#include <sndfile.h>

#include <chrono>
#include <cstdio>

#include "base/LogStream.h"
#include "sound/Mixer.h"
#include "sound/SdlAudioDevice.h"
#include "sound/SoundSong.h"
#include "sound/SoundStream.h"

namespace halvane {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Holds the device lock for a scope (the callback may run on another thread).
class DeviceLock {
public:
    // A null device is accepted, which lets setOrder run while the library is closed.
    explicit DeviceLock(AudioDevice* device) : device_(device) {
        if (device_ != nullptr) {
            device_->lock();
        }
    }
    ~DeviceLock() {
        if (device_ != nullptr) {
            device_->unlock();
        }
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    AudioDevice* device_;
};

// "libsndfile-1.2.0" -> 1 * 10000 + 2 * 100 + 0.
int sndfileVersion() {
    int major = 0;
    int minor = 0;
    int patch = 0;
    // Major and minor are enough; a missing patch counts as 0. Anything less readable gives 0,
    // which versionSupported rejects.
    if (std::sscanf(sf_version_string(), "libsndfile-%d.%d.%d", &major, &minor, &patch) < 2) {
        return 0;
    }
    return major * 10000 + minor * 100 + patch;
}

}  // namespace

SoundLibrary& SoundLibrary::instance() {
    static SoundLibrary library;
    return library;
}

SoundLibrary::SoundLibrary() = default;

SoundLibrary::~SoundLibrary() {
    close();
}

void SoundLibrary::setDeviceFactory(DeviceFactory factory) {
    deviceFactory_ = std::move(factory);
}

void SoundLibrary::setClockSource(ClockSource clock) {
    clock_ = std::move(clock);
}

bool SoundLibrary::versionSupported() {
    // MP3 reading arrived in libsndfile 1.1.0.
    const std::uint32_t built = OPENMPT_API_VERSION & 0xffff0000u;
    // The mask keeps major and minor, so a libopenmpt differing only in its patch level passes.
    // 10100 stands for 1.1.0 in the encoding of sndfileVersion.
    return (openmpt_get_library_version() & 0xffff0000u) >= built && sndfileVersion() >= 10100;
}

bool SoundLibrary::init(int mixRate) {
    // A second init keeps the open device, whatever rate it asks for.
    if (isOpen()) {
        return true;
    }
    device_ = deviceFactory_ ? deviceFactory_() : std::make_unique<SdlAudioDevice>();
    // The mixer has to exist before the device opens, since open receives it as the callback's
    // user pointer. The factory and clock are read here, so setting them later has no effect until
    // the next init.
    mixer_ = std::make_unique<Mixer>(mixRate, clock_ ? clock_ : ClockSource(steadySeconds));
    mixer_->setDevice(device_.get());
    std::string reason;
    if (device_ == nullptr ||
        !device_->open(mixRate, &Mixer::deviceCallback, mixer_.get(), reason)) {
        logLine("SoundLibrary::init : no audio output (", reason, "), playing without sound");
        device_.reset();
        mixer_.reset();
        return false;
    }
    return true;
}

bool SoundLibrary::isOpen() const {
    return mixer_ != nullptr;
}

void SoundLibrary::close() {
    if (!isOpen()) {
        return;
    }
    {
        // The inner scope releases the lock before the device is closed and destroyed; otherwise
        // the guard would unlock a deleted device.
        DeviceLock lock(device_.get());
        mixer_->stop(Mixer::kSongVoice);
        mixer_->stop(Mixer::kStreamVoice);
    }
    // The device goes before the mixer, which its callback still points to.
    device_->close();
    device_.reset();
    mixer_.reset();
}

Mixer* SoundLibrary::mixer() {
    return mixer_.get();
}

SoundSong* SoundLibrary::loadSong(const std::string& fileName) {
    if (!isOpen()) {
        logLine("SoundLibrary::loadSong : ", fileName, " not loaded: no audio output");
        return nullptr;
    }
    std::string reason;
    // Loading happens without the lock, so a slow file does not hold up the callback.
    std::unique_ptr<SoundSong> song = SoundSong::load(fileName, kMixRate, kMaxModuleBytes, reason);
    if (song == nullptr) {
        logLine("SoundLibrary::loadSong : cannot load ", fileName, ": ", reason);
        return nullptr;
    }
    return song.release();
}

void SoundLibrary::playSong(SoundSong* song) {
    if (song == nullptr || !isOpen()) {
        return;
    }
    DeviceLock lock(device_.get());
    mixer_->start(Mixer::kSongVoice, song, 0.0);
}

void SoundLibrary::setOrder(SoundSong* song, int order) {
    if (song == nullptr) {
        return;
    }
    bool done;
    {
        DeviceLock lock(device_.get());
        // The voice is not rebased, so songTime goes on counting from playSong rather than from
        // the new order.
        done = song->setOrder(order);
    }
    if (!done) {
        logLine("SoundLibrary::setOrder : order ", order, " out of range, the module has ",
                song->orderCount(), " orders");
    }
}

double SoundLibrary::songTime(SoundSong* song) {
    if (song == nullptr || !isOpen()) {
        return 0.0;
    }
    DeviceLock lock(device_.get());
    // A song that is not on the voice has no heard position and reports 0.
    if (mixer_->source(Mixer::kSongVoice) != song) {
        return 0.0;
    }
    return mixer_->positionMs(Mixer::kSongVoice);
}

void SoundLibrary::setSongTime(SoundSong* song, double milliseconds) {
    if (song == nullptr || !isOpen()) {
        return;
    }
    DeviceLock lock(device_.get());
    // The seek may land elsewhere than asked, so the voice is rebased to the time reached. A song
    // not on the voice is still moved, but the mixer's position stays as it was.
    const double reached = song->seekSeconds(milliseconds * 0.001) * 1000.0;
    if (mixer_->source(Mixer::kSongVoice) == song) {
        mixer_->rebase(Mixer::kSongVoice, reached);
    }
}

void SoundLibrary::setMasterVolume(SoundSong* song, int volume) {
    if (song == nullptr || !isOpen()) {
        return;
    }
    DeviceLock lock(device_.get());
    if (mixer_->source(Mixer::kSongVoice) == song) {
        mixer_->setVolume(Mixer::kSongVoice, volume);
    }
}

void SoundLibrary::stopSong(SoundSong* song) {
    if (song == nullptr || !isOpen()) {
        return;
    }
    DeviceLock lock(device_.get());
    // The comparison keeps a call for an old song from silencing the one that replaced it.
    if (mixer_->source(Mixer::kSongVoice) == song) {
        mixer_->stop(Mixer::kSongVoice);
    }
}

void SoundLibrary::freeSong(SoundSong* song) {
    // Stopping first takes the pointer out of the mixer before the song is deleted. After close
    // this does nothing, as close has already stopped both voices. A null song is accepted.
    stopSong(song);
    delete song;
}

SoundStream* SoundLibrary::openStream(const std::string& fileName) {
    if (!isOpen()) {
        logLine("SoundLibrary::openStream : ", fileName, " not opened: no audio output");
        return nullptr;
    }
    std::string reason;
    std::unique_ptr<SoundStream> stream = SoundStream::open(fileName, kMixRate, reason);
    if (stream == nullptr) {
        logLine("SoundLibrary::openStream : cannot open ", fileName, ": ", reason);
        return nullptr;
    }
    return stream.release();
}

void SoundLibrary::playStream(SoundStream* stream) {
    if (stream == nullptr || !isOpen()) {
        return;
    }
    DeviceLock lock(device_.get());
    // Starts from the stream's own position, so a seek made before playing is kept.
    mixer_->start(Mixer::kStreamVoice, stream, stream->positionMs());
}

void SoundLibrary::setStreamTime(SoundStream* stream, int milliseconds) {
    if (stream == nullptr || !isOpen()) {
        return;
    }
    DeviceLock lock(device_.get());
    const double reached = stream->seek(milliseconds);
    if (mixer_->source(Mixer::kStreamVoice) == stream) {
        mixer_->rebase(Mixer::kStreamVoice, reached);
    }
}

double SoundLibrary::streamTime(SoundStream* stream) {
    if (stream == nullptr || !isOpen()) {
        return 0.0;
    }
    DeviceLock lock(device_.get());
    if (mixer_->source(Mixer::kStreamVoice) != stream) {
        // Unlike songTime, a stream that is not on the voice reports its own position.
        return stream->positionMs();
    }
    return mixer_->positionMs(Mixer::kStreamVoice);
}

void SoundLibrary::stopStream(SoundStream* stream) {
    if (stream == nullptr || !isOpen()) {
        return;
    }
    DeviceLock lock(device_.get());
    if (mixer_->source(Mixer::kStreamVoice) == stream) {
        mixer_->stop(Mixer::kStreamVoice);
    }
}

void SoundLibrary::closeStream(SoundStream* stream) {
    // Same order as freeSong: the voice lets go of the stream before it is deleted.
    stopStream(stream);
    delete stream;
}

}  // namespace halvane
