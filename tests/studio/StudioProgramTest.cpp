/*
 * Runs the built studio and renderer as separate processes in a demo folder. Their PNG files are
 * compared byte for byte, for a direct jump to a time and for an exact replay at a fixed rate, and
 * bad command lines are checked by exit status.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../e2e/ProgramRun.h"
#include "OfflineHost.h"
#include "StudioFixture.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;

// halvane-studio --shot against halvane-render on the same demo: the same
// PNG writer, so equal pictures are equal files.
TEST(StudioProgram, ShotsMatchTheOfflineRenderer) {
    // The studio needs a display, which xvfb-run supplies as a virtual X server.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    test::StudioDemo demo;
    const fs::path dir = demo.path();
    const std::string studio = test::programPath("halvane-studio");
    const std::string render = test::programPath("halvane-render");
    const long exactFrame = std::lround(12.3 * 50.0);

    struct Case {
        const char* studioArgs;
        std::string renderArgs;
        std::string renderedFrame;
    };
    // Frames count from 0, so capturing frame 615 takes a run of 616. With an empty directory
    // frameFileName still puts one character before the name, which substr(1) drops.
    const Case cases[] = {
        {"--at 12.3", "--times 12.3", "frame-000000.png"},
        {"--at 12.3 --exact",
         "--fps 50 --frames " + std::to_string(exactFrame + 1) + " --capture " +
             std::to_string(exactFrame),
         render::OfflineHost::frameFileName("", exactFrame).substr(1)},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "out");
        const test::ProgramRun shot = test::runProgram(
            dir, "xvfb-run -a " + studio + " " + c.studioArgs + " --shot shot.png .");
        ASSERT_EQ(shot.status, 0) << c.studioArgs << shot.err;
        const test::ProgramRun rendered =
            test::runProgram(dir, render + " " + c.renderArgs + " --out out .");
        ASSERT_EQ(rendered.status, 0) << rendered.err;
        EXPECT_EQ(test::readFile(dir / "shot.png"), test::readFile(dir / "out" / c.renderedFrame))
            << c.studioArgs;
    }
}

TEST(StudioProgram, UsageErrorsExitTwo) {
    test::ScopedWorkDir work;
    const std::string studio = test::programPath("halvane-studio");
    // In turn: no demo given, an option without its value, a negative time, a zero frame rate and
    // an unknown option.
    for (const char* args : {"", "--at", "--at -3 .", "--fps 0 .", "--bogus ."}) {
        EXPECT_EQ(test::runProgram(work.path(), studio + " " + args).status, 2) << args;
    }
}

}  // namespace
}  // namespace halvane
