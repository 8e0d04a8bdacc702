/*
 * Runs the real player as a separate process and judges it by its exit status, standard error and
 * the log it leaves. Two tests give it a virtual display and are skipped where xvfb-run is
 * missing; the other takes the display away and expects a failure. Each test writes its demo to a
 * temporary folder and reads the results once the process has ended.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ProgramRun.h"
#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;

const std::string kPlayer = test::programPath("halvane");

void writeDemo(const fs::path& dir) {
    test::writeFile(dir / "config.txt", "160\n120\n100\n10\n16\n4\nNOSOUND\nCOUNTERS\n");
    // The script ends by itself after half a second, so nobody has to close the window.
    test::writeFile(dir / "main.txt", "wait 0.5\nendDemo\n");
    fs::copy_file(test::fontFile(), dir / "police.pcx");
}

TEST(PlayerWindow, PlaysUnderAVirtualDisplayUntilEndDemo) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    test::ScopedWorkDir work;
    writeDemo(work.path());
    // The -a option picks a free display number, so runs side by side do not collide. Without a
    // folder argument the player uses its working directory.
    const test::ProgramRun run = test::runProgram(work.path(), "xvfb-run -a " + kPlayer);
    const std::string log = test::readFile(work.path() / "logfile.txt");
    EXPECT_EQ(run.status, 0) << run.err << log;
    EXPECT_NE(log.find("Interpretation of main.txt : "), std::string::npos) << log;
    EXPECT_NE(log.find("\nClosing log at "), std::string::npos) << log;
    // The odd spelling is the log's own; correcting it here would make this check pass on every
    // log.
    EXPECT_EQ(log.find("exeption"), std::string::npos) << log;
}

TEST(PlayerWindow, NoDisplayIsReportedAndFails) {
    test::ScopedWorkDir work;
    writeDemo(work.path());
    // SDL_VIDEODRIVER is removed as well, since a driver set there could let the player start
    // without a display.
    const test::ProgramRun run = test::runProgram(
        work.path(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kPlayer);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("halvane: display error: DisplayConsole: "), std::string::npos)
        << run.err;
    EXPECT_NE(test::readFile(work.path() / "logfile.txt").find("\nClosing log at "),
              std::string::npos);
}

TEST(PlayerWindow, PlaysTheFolderItIsGivenAndPrintsItsError) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    test::ScopedWorkDir work;
    // The space in the name tests that the path survives as one argument, hence the quotes in the
    // command.
    writeDemo(work.path() / "my demo");
    test::writeFile(work.path() / "my demo" / "main.txt", "wait 0.1\nfillcolor32bpp screen\n");
    const test::ProgramRun run =
        test::runProgram(work.path(), "xvfb-run -a " + kPlayer + " 'my demo'");
    EXPECT_EQ(run.status, 1);
    // One string across the line breaks also fixes the order and indentation of the message.
    EXPECT_NE(
        run.err.find("see my demo/logfile.txt\n  unknow Component : main.txt::fillcolor32bpp\n"
                     "  exeption : unknow Component\n  at main.txt:2: fillcolor32bpp screen"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::exists(work.path() / "my demo" / "logfile.txt"));
}

}  // namespace
}  // namespace halvane
