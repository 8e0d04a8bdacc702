#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sound/SoundSource.h"

struct openmpt_module;

namespace halvane {

// One tracker module (MOD, S3M, XM, IT and the other formats libopenmpt
// reads), rendered as 16-bit stereo at the mix rate. It loops forever, so the
// clock that follows it never stops.
class SoundSong final : public SoundSource {
public:
    // Reads the whole file (at most maxBytes) and parses it. On failure
    // returns null and sets `reason`.
    static std::unique_ptr<SoundSong> load(const std::string& fileName, int rate, long maxBytes,
                                           std::string& reason);
    ~SoundSong() override;
    SoundSong(const SoundSong&) = delete;
    SoundSong& operator=(const SoundSong&) = delete;

    int read(std::int16_t* out, int frameCount) override;

    int orderCount() const;
    // Jumps to the first row of `order`; false (no change) when out of range.
    bool setOrder(int order);
    // Jumps to `seconds` from the song's start (libopenmpt's own position
    // search); returns the position reached in seconds.
    double seekSeconds(double seconds);
    // The order being rendered.
    int currentOrder() const;

private:
    SoundSong(openmpt_module* module, int rate) : module_(module), rate_(rate) {}

    openmpt_module* module_;
    int rate_;
};

}  // namespace halvane
