/*
 * Extracts from the log text why a run ended and prints it with the warning count. reportRun()
 * reads the log back from disk only for a nonzero status, then errorLines() works backwards from
 * the last exception line to the message block above it. The warning count comes from
 * warningCount(), not from the text.
 */
#include "shell/RunReport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/LogStream.h"
#include "base/Warnings.h"

namespace halvane {

namespace {

// Must match the spelling that logException() writes in Player.cpp, or errorLines() finds nothing.
constexpr const char* kExceptionPrefix = "exeption : ";
// An error block of a failing part is a few lines: the search for its
// opening dashes looks no further up.
constexpr std::size_t kMaxBlockLines = 12;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::vector<std::string> errorLines(const std::string& logText) {
    const std::vector<std::string> lines = splitLines(logText);
    std::size_t at = lines.size();
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (startsWith(lines[i], kExceptionPrefix)) {
            at = i;
            break;
        }
    }
    if (at == lines.size()) {
        return {};
    }
    // The shell writes an empty line and dashes before "exeption : "; a block
    // that ends right above them is the failing part's own message.
    std::size_t start = at;
    if (at >= 3 && lines[at - 1] == kDashLine && lines[at - 2].empty() &&
        lines[at - 3] == kDashLine) {
        for (std::size_t i = at - 3; i-- > 0 && at - 3 - i <= kMaxBlockLines;) {
            if (lines[i] == kDashLine) {
                start = i + 1;
                break;
            }
        }
    }
    std::vector<std::string> result;
    for (std::size_t i = start; i < lines.size(); ++i) {
        if (i > at && lines[i].empty()) {
            break;  // the closing banner follows
        }
        if (lines[i] != kDashLine && !(i < at && lines[i].empty())) {
            result.push_back(lines[i]);
        }
    }
    return result;
}

std::vector<std::string> warningLines(const std::string& logText) {
    std::vector<std::string> result;
    for (const std::string& line : splitLines(logText)) {
        if (startsWith(line, "Warning: ")) {
            result.push_back(line);
        }
    }
    return result;
}

void reportRun(const char* program, int status, const std::string& logPath) {
    if (status != 0) {
        // Opened by its bare name in the working directory; logPath is only the text shown to the
        // user and may not resolve from here.
        std::ifstream in(logstream::kFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::fprintf(stderr, "%s: the demo stopped with an error; see %s\n", program,
                     logPath.c_str());
        for (const std::string& line : errorLines(text.str())) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
    }
    const int warnings = warningCount();
    if (warnings > 0) {
        std::fprintf(stderr, "%s: %d warning%s, see %s\n", program, warnings,
                     warnings == 1 ? "" : "s", logPath.c_str());
    }
}

}  // namespace halvane
