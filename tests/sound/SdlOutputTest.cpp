#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "SoundTestSupport.h"
#include "shell/LogStream.h"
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
        const auto start = std::chrono::steady_clock::now();
        double previous = 0.0;
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const double ms = library.songTime(song);
            ASSERT_GE(ms, previous);
            previous = ms;
        }
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // Behind the wall clock by at most the output latency plus scheduling.
        EXPECT_GT(previous, elapsed - 250.0);
        EXPECT_LE(previous, elapsed + 1.0);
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
