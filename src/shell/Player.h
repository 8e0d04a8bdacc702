#pragma once

#include "shell/PlayerHost.h"

namespace halvane {

// Process exit status of a run.
inline constexpr int kExitNormal = 0;   // endDemo, Escape, or the frames are done
inline constexpr int kExitFailure = 1;  // an error ended the run (the log says why)

// The whole run in the working directory: log, config.txt, layer memory,
// display surface, archive, screen layer, main.txt sequencer, registry listing,
// counter overlay, sound, window, then the frame loop until endDemo, Escape or
// an error, then shutdown. Returns the exit status.
int runPlayer(PlayerHost& host);

}  // namespace halvane
