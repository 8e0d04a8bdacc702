#pragma once

namespace halvane {

// Set by the endDemo statement; the frame loop stops when it is set.
extern bool demoEnded;

}  // namespace halvane
