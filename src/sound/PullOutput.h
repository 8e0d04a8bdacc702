#pragma once

#include <cstdint>
#include <memory>

#include "sound/Timer.h"

namespace halvane {

class PullDevice;

// The sound library's output mixed on demand from the calling thread, on a
// virtual clock: while it exists, its VirtualTimer is the clock's timer and it
// is the library's device, so the music's position follows the virtual clock
// exactly. The offline renderer and the studio build their soundtracks on it.
class PullOutput {
public:
    PullOutput();
    // Closes the library if its device is still open here, and restores the
    // default timer and device.
    ~PullOutput();
    PullOutput(const PullOutput&) = delete;
    PullOutput& operator=(const PullOutput&) = delete;

    VirtualTimer& timer() { return timer_; }
    const VirtualTimer& timer() const { return timer_; }
    // Mixes frameCount interleaved stereo frames; silence while no music
    // output is open.
    void pull(std::int16_t* frames, int frameCount);

private:
    VirtualTimer timer_;
    std::unique_ptr<PullDevice> device_;  // lent to the sound library while open
};

}  // namespace halvane
