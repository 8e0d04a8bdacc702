/*
 * Both timers keep a base reading and the moment it was taken, and while running add the time
 * passed since; they differ in where "now" comes from. The demo clock goes through soundTimer,
 * which returns the installed timer or else the default one.
 */
#include "sound/Timer.h"

namespace halvane {

void SteadyTimer::set(double seconds) {
    base_ = seconds;
    startedAt_ = Clock::now();
}

void SteadyTimer::start() {
    // Starting a running timer must not move startedAt_, or the time since then would be lost.
    if (!running_) {
        running_ = true;
        startedAt_ = Clock::now();
    }
}

void SteadyTimer::stop() {
    if (running_) {
        // Must come before running_ is cleared, because read then returns the old base_.
        base_ = read();
        running_ = false;
    }
}

double SteadyTimer::read() const {
    if (!running_) {
        return base_;
    }
    return base_ + std::chrono::duration<double>(Clock::now() - startedAt_).count();
}

void VirtualTimer::set(double seconds) {
    base_ = seconds;
    startedAt_ = now_;
}

void VirtualTimer::start() {
    if (!running_) {
        running_ = true;
        startedAt_ = now_;
    }
}

void VirtualTimer::stop() {
    if (running_) {
        base_ = read();
        running_ = false;
    }
}

double VirtualTimer::read() const {
    // With base_ 2, startedAt_ 10 and now_ 10.5 it reads 2.5.
    return running_ ? base_ + (now_ - startedAt_) : base_;
}

namespace {

Timer* installedTimer = nullptr;

// Created on first use and destroyed at process exit.
Timer& defaultTimer() {
    static SteadyTimer timer;
    return timer;
}

}  // namespace

Timer& soundTimer() {
    return installedTimer != nullptr ? *installedTimer : defaultTimer();
}

void installTimer(Timer* timer) {
    installedTimer = timer;
}

void restartTimer(Timer& timer) {
    timer.stop();
    timer.set(0.0);
    timer.start();
}

}  // namespace halvane
