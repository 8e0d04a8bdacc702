#pragma once

#include <string>
#include <vector>

#include "studio/StudioHost.h"

namespace halvane::studio {

// The lines of the error that ended the last run, read from logfile.txt in
// the working directory: the error block and the "exeption : " line.
std::vector<std::string> lastLoggedError();

// A studio session in the working directory (the demo folder): one run of
// the player's frame loop after another on the same host, starting with
// `first`, until the author quits. Returns the exit status: 0, or 1 when a
// requested shot could not be taken.
int runStudio(StudioHost& host, const RunPlan& first);

}  // namespace halvane::studio
