#pragma once

#include <string>
#include <vector>

namespace halvane {

// What an author sees on the terminal after a run: the error that ended it
// and how many warnings the log holds.

// The lines of the log text that tell why the run ended: the failing part's
// own error block (without its dashes), the "exeption : " line and the notes
// after it (where it happened, hints). Empty when no error ended the run.
std::vector<std::string> errorLines(const std::string& logText);

// Warning lines of the log text ("Warning: ..."), in order.
std::vector<std::string> warningLines(const std::string& logText);

// Prints to standard error, for a run that has closed its log at logPath
// (as the user should read it): the error lines when status is not 0, and
// "N warnings, see LOG" when the run counted warnings.
void reportRun(const char* program, int status, const std::string& logPath);

}  // namespace halvane
