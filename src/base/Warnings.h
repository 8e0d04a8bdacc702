#pragma once

#include <string>

namespace halvane {

// Recoverable mistakes of a demo (an unknown keyword that falls back to a
// default, a component that never runs, a file that does not say what it
// seems to): each one is logged and counted, so that the programs can sum
// them up on the terminal at the end of a run.

// Logs "Warning: PLACE: text" (PLACE is the script statement being read, when
// there is one) and counts it.
void logWarning(const std::string& text);
// Counts a warning whose own log text has been written already.
void countWarning();
int warningCount();
void resetWarnings();

// The script statement being read, named in the warnings logged meanwhile.
// Scopes nest: the innermost place is the one named.
class ScriptPlace {
public:
    explicit ScriptPlace(const std::string& place);
    ~ScriptPlace();
    ScriptPlace(const ScriptPlace&) = delete;
    ScriptPlace& operator=(const ScriptPlace&) = delete;

private:
    const std::string* outer_;
};

}  // namespace halvane
