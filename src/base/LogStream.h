#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace halvane {

// The process-wide log, logfile.txt in the working directory. Every line is
// written piece by piece and ended with a newline and a flush, so the file is
// complete up to the last finished line even if the process dies.
class logstream {
public:
    static logstream& instance();

    // Writes the closing banner if open, then leaves an empty logfile.txt and
    // the log closed.
    void reset();
    // Opens logfile.txt for appending and writes the opening banner; raises
    // error "logstream: could not open file for writing" on failure.
    void open();
    // Writes the closing banner and closes the file.
    void close();

    bool isOpen() const { return stream_ != nullptr; }
    // The open log; while closed, writes go nowhere instead of crashing.
    std::ostream& stream();

    // Name of the log file, relative to the working directory.
    static constexpr const char* kFileName = "logfile.txt";

private:
    logstream() = default;
    void writeClosingBanner();

    std::unique_ptr<std::ofstream> stream_;
};

// A line of 60 '-' characters, the frame of every error block.
inline constexpr const char* kDashLine =
    "------------------------------------------------------------";

// The local time as 24 characters, e.g. "Thu Dec 17 12:33:56 2026".
std::string dateText();

// Writes the pieces, then a newline and a flush.
template <typename... Pieces>
void logLine(const Pieces&... pieces) {
    std::ostream& out = logstream::instance().stream();
    ((out << pieces), ...);
    out << '\n' << std::flush;
}

// Writes an error block: dashes, the message pieces, dashes, each line flushed.
template <typename... Pieces>
void logErrorBlock(const Pieces&... pieces) {
    logLine(kDashLine);
    logLine(pieces...);
    logLine(kDashLine);
}

// Writes a bare newline and a flush.
inline void logNewline() {
    logLine();
}

}  // namespace halvane
