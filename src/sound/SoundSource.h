#pragma once

#include <cstdint>

namespace halvane {

// Something the mixer can play: produces interleaved 16-bit stereo frames at
// the mix rate.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Writes up to `frameCount` frames; returns the frames written (fewer at
    // the end of the data; the mixer fills the rest with silence).
    virtual int read(std::int16_t* out, int frameCount) = 0;
};

}  // namespace halvane
