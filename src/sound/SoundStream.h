#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundSource.h"

struct sf_private_tag;

namespace halvane {

// One compressed audio stream (MP3, Ogg Vorbis, Opus, FLAC, WAV and the other
// formats libsndfile reads), decoded as it plays and delivered as 16-bit
// stereo at the mix rate: mono is doubled, channels past the second are
// dropped, other sample rates are resampled linearly. Past its end it reads
// nothing (the mixer plays silence).
class SoundStream final : public SoundSource {
public:
    static constexpr int kMaxChannels = 64;
    static constexpr int kMinRate = 1000;
    static constexpr int kMaxRate = 768000;

    // Opens the file and checks its format. On failure returns null and sets
    // `reason`.
    static std::unique_ptr<SoundStream> open(const std::string& fileName, int rate,
                                             std::string& reason);
    ~SoundStream() override;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    int read(std::int16_t* out, int frameCount) override;

    // Moves to `milliseconds` from the start, clamped to [0, length]; returns
    // the position reached in milliseconds (unchanged when the file cannot
    // seek).
    double seek(double milliseconds);
    // Position of the next frame read, in milliseconds.
    double positionMs() const;
    double lengthMs() const;
    int sourceRate() const { return sourceRate_; }
    int sourceChannels() const { return channels_; }

private:
    SoundStream(sf_private_tag* file, int sourceRate, int channels, std::int64_t frames, int rate);
    // Decodes up to `frames` source frames as stereo into `out`; returns them.
    int decode(std::int16_t* out, int frames);
    // Decodes up to `frames` frames with all channels into `out`.
    int readFrames(std::int16_t* out, int frames);
    // Keeps the last buffered frame and decodes the next chunk after it.
    bool refill();
    int readResampled(std::int16_t* out, int frameCount);

    static constexpr int kChunkFrames = 1024;

    sf_private_tag* file_;
    int sourceRate_;
    int channels_;
    std::int64_t frames_;       // length in source frames
    std::int64_t decoded_ = 0;  // source frames taken from the decoder
    int rate_;
    bool ended_ = false;
    std::vector<std::int16_t> raw_;  // one chunk as decoded (all channels)
    // Formats decoded as float (Vorbis, Opus, MP3, float PCM) are read as
    // float and converted here, which clips instead of wrapping around.
    bool floatSource_ = false;
    std::vector<float> floats_;
    // Linear resampling: stereo source frames [0, bufferCount_) and the
    // output position in them, 32.32 fixed point; step_ is sourceRate / rate.
    std::vector<std::int16_t> buffer_;
    int bufferCount_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t step_ = 0;
    std::int64_t outSinceSeek_ = 0;
    double seekMs_ = 0.0;
};

}  // namespace halvane
