#pragma once

#include <cstdint>

#include "studio/StudioEvent.h"

namespace halvane::studio {

// Where the studio shows its composed frame (the demo picture with the
// overlay, the timeline strip below it) and where its input comes from: a
// window (SdlStudioScreen) or a scripted fake in tests.
class StudioScreen {
public:
    virtual ~StudioScreen() = default;
    // Shows width x height pixels (0xAARRGGBB, rows contiguous); the first
    // call opens the window, a new size resizes it.
    virtual void show(const std::uint32_t* pixels, int width, int height) = 0;
    // Pops a pending event; false when none is waiting. Never blocks.
    virtual bool poll(StudioEvent& event) = 0;
    // Full-screen desktop mode on and off (the display mode never changes).
    virtual void toggleFullscreen() = 0;
    virtual void close() = 0;
};

// Wall-clock seconds, monotonic: the real one, or a stepped one in tests.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double now() = 0;
    // Waits about `seconds` (the idle loop while paused); a fake just steps.
    virtual void sleep(double seconds) = 0;
};

class SteadyWallClock final : public WallClock {
public:
    double now() override;
    void sleep(double seconds) override;
};

}  // namespace halvane::studio
