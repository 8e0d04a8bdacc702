/*
 * Pins down how the timers hold, run and restart, with one driven by hand and one on real time,
 * and how installTimer swaps the timer that soundTimer returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sound/Timer.h"

namespace halvane {
namespace {

TEST(Timer, VirtualTimerFollowsTheTimeItIsGiven) {
    VirtualTimer timer;
    timer.setNow(3.0);
    EXPECT_EQ(timer.read(), 0.0);  // not started: holds its value
    restartTimer(timer);
    timer.setNow(5.5);
    EXPECT_DOUBLE_EQ(timer.read(), 2.5);
    timer.stop();
    timer.setNow(9.0);
    EXPECT_DOUBLE_EQ(timer.read(), 2.5);  // stopped: holds
    timer.set(10.0);
    timer.start();
    timer.setNow(10.0);
    // Started when the given time was 9, so it reads 10 + (10 - 9).
    EXPECT_DOUBLE_EQ(timer.read(), 11.0);  // goes on from the value set
}

TEST(Timer, SteadyTimerCountsOnlyWhileRunning) {
    SteadyTimer timer;
    timer.set(4.0);
    EXPECT_EQ(timer.read(), 4.0);
    restartTimer(timer);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double running = timer.read();
    EXPECT_GE(running, 0.019);
    // The upper bound also shows that restartTimer dropped the 4.0 set before.
    EXPECT_LT(running, 2.0);
    timer.stop();
    const double held = timer.read();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(timer.read(), held);
}

TEST(Timer, InstalledTimerReplacesTheDefault) {
    VirtualTimer virtualTimer;
    Timer& original = soundTimer();
    installTimer(&virtualTimer);
    EXPECT_EQ(&soundTimer(), &virtualTimer);
    // Null brings the default back; it must happen before virtualTimer goes out of scope, or the
    // installed pointer would dangle.
    installTimer(nullptr);
    EXPECT_EQ(&soundTimer(), &original);
}

}  // namespace
}  // namespace halvane
