#pragma once

#include <chrono>
#include <cstdio>

namespace halvane::render {

// The renderer's progress on standard error: frames done, demo time, frames
// per second of wall time and, when the length is known, the time left.
// On a terminal one line is rewritten a few times a second; otherwise (a log,
// a pipe) a line is added every 10 seconds.
class ProgressLine {
public:
    // expectedSeconds: the demo's length if known (0 when not).
    ProgressLine(std::FILE* out, bool terminal, double expectedSeconds);

    // After each frame.
    void update(long frames, double demoSeconds);
    // Ends the line on a terminal (one last update first).
    void finish(long frames, double demoSeconds);

private:
    void print(long frames, double demoSeconds);

    using Clock = std::chrono::steady_clock;
    std::FILE* out_;
    bool terminal_;
    double expectedSeconds_;
    Clock::time_point start_;
    Clock::time_point lastPrint_;
    bool printed_ = false;
};

}  // namespace halvane::render
