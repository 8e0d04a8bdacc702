#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "SoundTestSupport.h"
#include "base/LogStream.h"
#include "sound/SoundLibrary.h"

namespace halvane {
namespace {

// The real SDL output on SDL's dummy driver, which consumes audio at the real
// pace without any hardware.
TEST(SdlOutput, PlaysAModuleOnTheDummyDriverWithASteadyClock) {
    test::ScopedWorkDir dir;
    logstream::instance().reset();
    logstream::instance().open();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SoundLibrary library;
        ASSERT_TRUE(library.init(SoundLibrary::kMixRate)) << test::readFile("logfile.txt");
        SoundSong* song = library.loadSong(test::fixture("halvane.mod").string());
        ASSERT_NE(song, nullptr);
        library.playSong(song);
        // Read the clock at 60 frames per second for one second.
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        double previous = 0.0;
        double previousWall = 0.0;
        double worstStepError = 0.0;
        for (int frame = 1; frame <= 60; ++frame) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 16667));
            const double ms = library.songTime(song);
            const double wall =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ASSERT_GE(ms, previous);
            if (frame > 10) {  // once the output runs steadily
                worstStepError =
                    std::max(worstStepError, std::abs((ms - previous) - (wall - previousWall)));
            }
            previous = ms;
            previousWall = wall;
        }
        std::printf("dummy driver clock at 60 fps: worst step error %.3f ms\n", worstStepError);
        // The dummy driver sleeps a block's length after each callback and
        // never catches up, so the music falls a little behind the wall clock;
        // the bounds leave room for a loaded machine.
        EXPECT_GT(previous, previousWall - 500.0);
        EXPECT_LE(previous, previousWall + 30.0);
        EXPECT_LT(worstStepError, 100.0);
        library.stopSong(song);
        library.freeSong(song);
        library.close();
        EXPECT_FALSE(library.isOpen());
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SoundLibrary library;
        EXPECT_FALSE(library.init(SoundLibrary::kMixRate));
        EXPECT_EQ(library.loadSong(test::fixture("halvane.mod").string()), nullptr);
    }
    unsetenv("SDL_AUDIODRIVER");
    logstream::instance().close();
    const std::string log = test::readFile("logfile.txt");
    EXPECT_NE(log.find("SoundLibrary::init : no audio output ("), std::string::npos) << log;
}

}  // namespace
}  // namespace halvane
