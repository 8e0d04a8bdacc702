/*
 * Decodes an audio file through libsndfile into stereo frames at the mix rate. read calls decode
 * directly when the rates match; otherwise readResampled interpolates over a small buffer that
 * refill tops up through decode. Position is not asked of the decoder: it is the time of the last
 * seek plus the output frames delivered since, so a seek must reset the buffer, the fraction and
 * the counters together.
 */
#include "sound/SoundStream.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "sound/SampleOps.h"

namespace halvane {

std::unique_ptr<SoundStream> SoundStream::open(const std::string& fileName, int rate,
                                               std::string& reason) {
    SF_INFO info{};
    SNDFILE* file = sf_open(fileName.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // There is no handle to ask after a failed open, so the null argument fetches the error of
        // the open itself.
        reason = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > kMaxChannels) {
        reason = "unsupported channel count " + std::to_string(info.channels);
    } else if (info.samplerate < kMinRate || info.samplerate > kMaxRate) {
        reason = "unsupported sample rate " + std::to_string(info.samplerate);
    } else if (info.frames < 0) {
        reason = "invalid length";
    } else {
        // From here the stream owns the file and closes it in its destructor; the refused cases
        // above fall through to the sf_close at the end.
        std::unique_ptr<SoundStream> stream(
            new SoundStream(file, info.samplerate, info.channels, info.frames, rate));
        switch (info.format & SF_FORMAT_SUBMASK) {
            case SF_FORMAT_FLOAT:
            case SF_FORMAT_DOUBLE:
            case SF_FORMAT_VORBIS:
            case SF_FORMAT_OPUS:
            case SF_FORMAT_MPEG_LAYER_I:
            case SF_FORMAT_MPEG_LAYER_II:
            case SF_FORMAT_MPEG_LAYER_III:
                stream->floatSource_ = true;
                stream->floats_.resize(static_cast<std::size_t>(kChunkFrames) * info.channels);
                break;
            default:
                break;
        }
        return stream;
    }
    sf_close(file);
    return nullptr;
}

SoundStream::SoundStream(SNDFILE* file, int sourceRate, int channels, std::int64_t frames, int rate)
    : file_(file),
      sourceRate_(sourceRate),
      channels_(channels),
      frames_(frames),
      rate_(rate),
      raw_(static_cast<std::size_t>(kChunkFrames) * channels),
      buffer_(static_cast<std::size_t>(kChunkFrames + 1) * 2) {
    // 32.32 fixed point: 22050 Hz played at 44100 Hz gives 0x80000000, half a source frame for
    // each output frame.
    step_ = (static_cast<std::uint64_t>(sourceRate) << 32) / static_cast<std::uint64_t>(rate);
}

SoundStream::~SoundStream() {
    sf_close(file_);
}

int SoundStream::readFrames(std::int16_t* out, int frames) {
    if (!floatSource_) {
        return static_cast<int>(sf_readf_short(file_, out, frames));
    }
    const sf_count_t got = sf_readf_float(file_, floats_.data(), frames);
    // A negative count must not reach the size_t cast.
    if (got > 0) {
        floatToInt16(floats_.data(), out, static_cast<std::size_t>(got) * channels_);
    }
    return static_cast<int>(got);
}

int SoundStream::decode(std::int16_t* out, int frames) {
    int total = 0;
    while (total < frames && !ended_) {
        // raw_ and floats_ hold one chunk, so readFrames must not be asked for more than
        // kChunkFrames at a time.
        const int want = std::min(kChunkFrames, frames - total);
        std::int16_t* dst = out + static_cast<std::size_t>(total) * 2;
        int got;
        if (channels_ == 2) {
            got = readFrames(dst, want);
        } else {
            got = readFrames(raw_.data(), want);
            const std::int16_t* src = raw_.data();
            if (channels_ == 1) {
                for (int i = 0; i < got; ++i) {
                    dst[2 * i] = src[i];
                    dst[2 * i + 1] = src[i];
                }
            } else {
                // The first two channels of each frame are kept: with 6 channels, frame 2 comes
                // from raw_[12] and raw_[13].
                for (int i = 0; i < got; ++i) {
                    dst[2 * i] = src[i * channels_];
                    dst[2 * i + 1] = src[i * channels_ + 1];
                }
            }
        }
        // The end of the data and a decoder error are treated alike. ended_ then keeps later calls
        // away from the decoder until a seek clears it.
        if (got <= 0) {
            ended_ = true;
            break;
        }
        decoded_ += got;
        total += got;
    }
    return total;
}

bool SoundStream::refill() {
    int keep = 0;
    // Interpolation across a chunk border needs the last old frame beside the first new one. With
    // 1024 frames buffered and the position at 1023.5, that frame moves to index 0, the position
    // becomes 0.5 and a full chunk makes the count 1025, which is why buffer_ has room for one
    // extra frame. The caller refills once the position has reached the last frame, so the
    // subtraction cannot go below zero.
    if (bufferCount_ > 0) {
        buffer_[0] = buffer_[2 * (bufferCount_ - 1)];
        buffer_[1] = buffer_[2 * (bufferCount_ - 1) + 1];
        position_ -= static_cast<std::uint64_t>(bufferCount_ - 1) << 32;
        keep = 1;
    }
    const int got = decode(buffer_.data() + 2 * keep, kChunkFrames);
    bufferCount_ = keep + got;
    return got > 0;
}

int SoundStream::readResampled(std::int16_t* out, int frameCount) {
    int written = 0;
    while (written < frameCount) {
        // Output frames need source frames i and i + 1 with i = position >> 32.
        const std::uint64_t limit =
            bufferCount_ > 0 ? static_cast<std::uint64_t>(bufferCount_ - 1) << 32 : 0;
        // With a step above one the position may still lie past the new limit after a refill; the
        // loop then refills again.
        if (position_ >= limit) {
            if (!refill()) {
                break;
            }
            continue;
        }
        // Rounded up: this counts the output frames that start before the limit. With a limit of 2
        // frames and a step of 1.5 it is 2, at positions 0 and 1.5. It is at least 1 here, so the
        // loop advances.
        const std::uint64_t fit = (limit - position_ + step_ - 1) / step_;
        const int n = static_cast<int>(std::min<std::uint64_t>(fit, frameCount - written));
        position_ = resampleLinear(buffer_.data(), out + 2 * written, n, position_, step_);
        written += n;
    }
    return written;
}

int SoundStream::read(std::int16_t* out, int frameCount) {
    if (frameCount <= 0) {
        return 0;
    }
    const int got = sourceRate_ == rate_ ? decode(out, frameCount) : readResampled(out, frameCount);
    outSinceSeek_ += got;
    return got;
}

double SoundStream::positionMs() const {
    // Output frames are counted at the mix rate: 22050 frames after a seek to 2000 ms, at 44100
    // Hz, read 2500 ms.
    return seekMs_ + static_cast<double>(outSinceSeek_) * 1000.0 / rate_;
}

double SoundStream::lengthMs() const {
    return static_cast<double>(frames_) * 1000.0 / sourceRate_;
}

double SoundStream::seek(double milliseconds) {
    const double ms = std::clamp(milliseconds, 0.0, lengthMs());
    // Compared as doubles first: a length near the int64 limit must not
    // overflow the conversion.
    const double wanted = ms * sourceRate_ / 1000.0;
    const std::int64_t target = wanted >= static_cast<double>(frames_)
                                    ? frames_
                                    : std::max<std::int64_t>(0, static_cast<std::int64_t>(wanted));
    // Nothing has been changed yet, so a failed seek leaves playback and position as they were.
    if (sf_seek(file_, target, SEEK_SET) < 0) {
        return positionMs();
    }
    decoded_ = target;
    ended_ = false;
    bufferCount_ = 0;
    position_ = 0;
    outSinceSeek_ = 0;
    // Taken from the whole frame reached, not from the request: 10 ms at 22050 Hz is frame 220.5,
    // cut to 220, which is about 9.98 ms.
    seekMs_ = static_cast<double>(target) * 1000.0 / sourceRate_;
    return seekMs_;
}

}  // namespace halvane
