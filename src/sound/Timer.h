#pragma once

#include <chrono>

namespace halvane {

// The seconds timer of the display kit: set, start, stop, read. A stopped
// timer holds its value; a running one counts up from the value it was set to.
//
// The demo clock uses one installed timer (see soundTimer below): the player
// keeps the default SteadyTimer, the offline renderer installs a VirtualTimer
// and sets the time of each frame on it.
class Timer {
public:
    virtual ~Timer() = default;
    // Sets the current reading, in seconds; a running timer goes on from it.
    virtual void set(double seconds) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // The elapsed time in seconds.
    virtual double read() const = 0;
};

// Runs on std::chrono::steady_clock.
class SteadyTimer final : public Timer {
public:
    void set(double seconds) override;
    void start() override;
    void stop() override;
    double read() const override;

private:
    using Clock = std::chrono::steady_clock;
    bool running_ = false;
    double base_ = 0.0;  // reading at startedAt_ (running) or the held value
    Clock::time_point startedAt_{};
};

// Runs on a time the owner sets: setNow(seconds) moves its notion of "now",
// and the timer reads as a real one would at that moment. Deterministic.
class VirtualTimer final : public Timer {
public:
    void set(double seconds) override;
    void start() override;
    void stop() override;
    double read() const override;

    // The virtual "now", in seconds, for example frame / fps. Never call it
    // with a time earlier than the last one.
    void setNow(double seconds) { now_ = seconds; }
    double now() const { return now_; }

private:
    double now_ = 0.0;
    bool running_ = false;
    double base_ = 0.0;
    double startedAt_ = 0.0;
};

// The timer the demo clock runs on. Before any installTimer it is a process-wide
// SteadyTimer created on first use.
Timer& soundTimer();
// Installs `timer` as the clock's timer (the caller keeps ownership and keeps
// it alive while installed); nullptr goes back to the default SteadyTimer.
void installTimer(Timer* timer);

// Stop, set 0.0, start: the restart the clock does at soundInit and at each
// music start.
void restartTimer(Timer& timer);

}  // namespace halvane
