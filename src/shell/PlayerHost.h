#pragma once

#include "shell/DisplayKey.h"

namespace halvane {

class DisplaySurface;
class Sequencer;

// What differs between the windowed player and the offline renderer: how the
// surface is shown, where keys come from and which clock runs the demo.
class PlayerHost {
public:
    virtual ~PlayerHost() = default;

    // Start-up, last display step: opens the window showing `surface`.
    virtual void open(const DisplaySurface& surface) = 0;
    // Start-up, after the registry is filled: the top-level sequencer, valid
    // until the frame loop ends. Hosts that show the timeline keep it.
    virtual void sequencerReady(const Sequencer& sequencer) { (void)sequencer; }
    // Top of each pass, after the end flag: false ends the run normally
    // (the offline renderer has done its frames).
    virtual bool nextFrame() = 0;
    // The demo time of this pass, in seconds.
    virtual float clock() = 0;
    // Pops a pending key; false when none is waiting. Never blocks.
    virtual bool pollKey(DisplayKey& key) = 0;
    // End of each pass: the frame in `surface` is complete.
    virtual void present(const DisplaySurface& surface) = 0;
    // Shutdown on a normal end: closes the window.
    virtual void close() = 0;
};

}  // namespace halvane
