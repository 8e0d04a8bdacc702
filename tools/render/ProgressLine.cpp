/*
 * Limits how often progress text is printed and formats it. update passes a frame to print only
 * when the terminal or log interval has elapsed since lastPrint_, while finish skips that test so
 * the closing numbers are current. Wall time counts from construction.
 */
#include "ProgressLine.h"

#include <algorithm>

namespace halvane::render {

namespace {

constexpr std::chrono::milliseconds kTerminalInterval{250};
constexpr std::chrono::seconds kLogInterval{10};

}  // namespace

ProgressLine::ProgressLine(std::FILE* out, bool terminal, double expectedSeconds)
    : out_(out),
      terminal_(terminal),
      expectedSeconds_(expectedSeconds),
      start_(Clock::now()),
      lastPrint_(start_) {}

void ProgressLine::update(long frames, double demoSeconds) {
    const Clock::time_point now = Clock::now();
    const Clock::duration interval =
        terminal_ ? Clock::duration(kTerminalInterval) : Clock::duration(kLogInterval);
    if (now - lastPrint_ >= interval) {
        lastPrint_ = now;
        print(frames, demoSeconds);
    }
}

void ProgressLine::finish(long frames, double demoSeconds) {
    if (terminal_) {
        print(frames, demoSeconds);
        std::fputc('\n', out_);
        std::fflush(out_);
    } else if (printed_) {
        // A log gets a closing line only if an earlier one was printed, so a short run leaves it
        // untouched.
        print(frames, demoSeconds);
    }
}

void ProgressLine::print(long frames, double demoSeconds) {
    const double wall = std::chrono::duration<double>(Clock::now() - start_).count();
    const double fps = wall > 0.0 ? frames / wall : 0.0;
    char left[48] = "";
    if (expectedSeconds_ > 0.0 && demoSeconds > 0.0 && wall > 0.0) {
        // With 100 s expected, 25 s done and 10 s of wall time, 75 * 10 / 25 gives 30 s left; a
        // demo past its expected length shows 0.
        const double remaining =
            std::max(0.0, (expectedSeconds_ - demoSeconds) * wall / demoSeconds);
        std::snprintf(left, sizeof left, ", about %.0f s left", remaining);
    }
    std::fprintf(out_, "%sframe %ld, demo time %.1f s, %.1f frames/s%s%s", terminal_ ? "\r" : "",
                 frames, demoSeconds, fps, left, terminal_ ? "\033[K" : "\n");
    std::fflush(out_);
    printed_ = true;
}

}  // namespace halvane::render
