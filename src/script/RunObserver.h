#pragma once

#include "script/Sequencer.h"

namespace halvane {

// Watches every component run of every sequencer (tools that show what runs
// and what it costs). Installed once; the sequencers call it around each run
// only while one is installed, so the player pays one test per run.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // Before the run of `entry` of `sequencer` at `localTime`; returns a
    // handle passed back to componentRan.
    virtual int componentStarting(const Sequencer& sequencer, const Sequencer::Entry& entry,
                                  float localTime) = 0;
    // After that run, with its cost in microseconds (inner runs included).
    virtual void componentRan(int handle, double microseconds) = 0;
};

// nullptr removes the observer.
void installRunObserver(RunObserver* observer);
RunObserver* installedRunObserver();

}  // namespace halvane
