#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sound/AudioDevice.h"

namespace halvane {

class Mixer;
// Opaque handles: one loaded tracker module, one open compressed stream.
class SoundSong;
class SoundStream;

// The sound library binding: an output device and our mixer, playing at most
// one tracker module (libopenmpt: MOD, S3M, XM, IT, ...) and one compressed
// stream (libsndfile: MP3, Ogg Vorbis, Opus, FLAC, WAV). Times are in
// milliseconds (fractional, of the sample heard now), module volume 0..255,
// the module start position an order number.
//
// Loads never throw: a file that cannot be read or decoded logs one line
// naming the file and the decoder's reason, and the handle is null. Every
// operation accepts a null handle and does nothing (times read 0).
class SoundLibrary {
public:
    static constexpr int kMixRate = 44100;
    // Files larger than this are refused before anything is allocated.
    static constexpr long kMaxModuleBytes = 64L * 1024 * 1024;

    using DeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;
    // Seconds of a monotonic clock, used to advance the heard position
    // between device callbacks.
    using ClockSource = std::function<double()>;

    static SoundLibrary& instance();

    // Replaces the output made by init (default: SDL audio) and the clock;
    // nullptr restores the default. Only while closed.
    void setDeviceFactory(DeviceFactory factory);
    void setClockSource(ClockSource clock);

    // True when the linked decoders are at least the versions built against.
    static bool versionSupported();

    // Opens the output at `mixRate` Hz; false (and one log line) when there is
    // no output. Calling it while open does nothing and returns true.
    bool init(int mixRate);
    bool isOpen() const;
    // Stops every source still playing and closes the output.
    void close();

    SoundSong* loadSong(const std::string& fileName);
    void playSong(SoundSong* song);
    void setOrder(SoundSong* song, int order);
    double songTime(SoundSong* song);
    // Moves the playing song to `milliseconds` from its start; songTime reads
    // the position reached from the next frame handed on.
    void setSongTime(SoundSong* song, double milliseconds);
    // 0..255; negative values give silence, values above 255 full volume.
    void setMasterVolume(SoundSong* song, int volume);
    void stopSong(SoundSong* song);
    void freeSong(SoundSong* song);

    SoundStream* openStream(const std::string& fileName);
    void playStream(SoundStream* stream);
    // Seeks to `milliseconds` from the start (clamped to the stream length).
    void setStreamTime(SoundStream* stream, int milliseconds);
    double streamTime(SoundStream* stream);
    void stopStream(SoundStream* stream);
    void closeStream(SoundStream* stream);

    // The mixer while open (tests, the offline renderer); null when closed.
    Mixer* mixer();

    SoundLibrary();
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

private:
    DeviceFactory deviceFactory_;
    ClockSource clock_;
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace halvane
