/*
 * Runs the player from start-up to exit against hosts that need no window, and judges it by its
 * exit code, the calls the host received, the last pixels presented and the log. A test lays out a
 * demo in a working directory, then gives FakeHost a list of clock readings and key presses and
 * passes it to runPlayer. FakeHost moves to its next frame in present, so presents counts the
 * frames that were completed. A list longer than the expected count shows that the player ended
 * the run, not the host.
 */
#include "shell/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DemoFolder.h"
#include "FakeHost.h"
#include "TestSupport.h"
#include "pixels/Layer32bpp.h"
#include "shell/DisplayError.h"
#include "shell/TextOverlay.h"

namespace halvane {
namespace {

using test::DemoFolder;
using test::FakeHost;
using test::framesAt;

const std::string kDashes(60, '-');
// A 64 by 48 display whose window covers all 48 rows from row 0, then the two slot counts and no
// sound. It ends with a newline so that tests can append further option lines, such as ARCHIVE.
const std::string kConfig = "64\n48\n48\n0\n16\n4\nNOSOUND\n";

DisplayKey key(int code, bool shift = false) {
    DisplayKey k;
    k.code = code;
    k.shift = shift;
    return k;
}

// Position of `needle` in `text` at or after `from`; fails the test if absent.
std::size_t expectAfter(const std::string& text, const std::string& needle, std::size_t from) {
    // Returns the position just past the match, so feeding the result into the next call checks
    // that the texts appear in order. On a miss it returns the old position, and the later checks
    // still run and report.
    const std::size_t at = text.find(needle, from);
    EXPECT_NE(at, std::string::npos) << "missing after " << from << ": " << needle << "\n" << text;
    return at == std::string::npos ? from : at + needle.size();
}

TEST(Player, StartUpLogsInOrderAndEndDemoEndsAfterPresentingItsFrame) {
    DemoFolder demo(kConfig, "wait 0.15\nendDemo\n");
    // Five frames are on offer, so stopping after three is the work of endDemo and not of a host
    // that has run out.
    FakeHost host(framesAt({0.0f, 0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(runPlayer(host), kExitNormal);
    // The pass at 0.2 reads endDemo and is still presented; the next one ends the run.
    EXPECT_EQ(host.presents, 3);
    EXPECT_EQ(host.opens, 1);
    EXPECT_EQ(host.closes, 1);

    const std::string log = demo.log();
    std::size_t at = expectAfter(log, "Opening log on ", 0);
    at = expectAfter(log, "\n" + kDashes + "\nHardware resolution : 64 * 48\nWindow height : 48\n",
                     at);
    at = expectAfter(log, "Repository::add screen\n\n\ndebug: Sequencer Factory: ", at);
    at = expectAfter(log, "\n\nInterpretation of main.txt : \n\n", at);
    at = expectAfter(log, "\nClosing log at ", at);
    EXPECT_TRUE(log.ends_with("\n" + kDashes + "\n"));
    EXPECT_EQ(log.find("exeption"), std::string::npos) << log;
}

TEST(Player, SpaceLogsTheTimeOncePerPressAndEscapeEndsTheRun) {
    DemoFolder demo(kConfig, "");
    const DisplayKey space = key(DisplayKey::kSpace);
    FakeHost host({{0.0f, space},
                   {0.27f, space},  // held: not logged again
                   {0.4f, std::nullopt},
                   {1.37f, space},                         // a new press
                   {1.5f, key(DisplayKey::kSpace, true)},  // with a modifier: not Space
                   {1.6f, std::nullopt},
                   {2.0f, key(DisplayKey::kEscape, true)},  // with a modifier: not Escape
                   {2.5f, key(DisplayKey::kEscape)},
                   {3.0f, std::nullopt}});
    EXPECT_EQ(runPlayer(host), kExitNormal);
    // The seven frames from 0 to 2.0 are presented. The plain Escape at 2.5 ends the run before
    // its own frame is, unlike endDemo, whose frame is still shown.
    EXPECT_EQ(host.presents, 7);
    EXPECT_EQ(host.closes, 1);

    const std::string log = demo.log();
    // Each value is preceded by a newline and followed by nothing of its own,
    // so the next log text (here the closing banner's newline) continues it.
    const std::string marker = "\nactualTime = ";
    std::vector<std::string> logged;
    // Each search starts one character after the previous match. The value reaches from the end of
    // the marker to the next newline.
    for (std::size_t at = log.find(marker); at != std::string::npos;
         at = log.find(marker, at + 1)) {
        const std::size_t value = at + marker.size();
        logged.push_back(log.substr(value, log.find('\n', value) - value));
    }
    // trunc(1.37f * 10) * 0.1 = 13 * 0.1, printed with six significant digits.
    EXPECT_EQ(logged, (std::vector<std::string>{"0", "1.3"})) << log;
    EXPECT_NE(log.find("actualTime = 1.3\nClosing log at "), std::string::npos) << log;
}

TEST(Player, RowsOutsideTheWindowStayBlack) {
    // A 32-row window from row 8 of a 64 x 48 display, filled red by the script.
    DemoFolder demo("64\n48\n32\n8\n16\n4\nNOSOUND\n",
                    "fillColor32bpp screen constColor 255 0 0 constInt 32\n"
                    "0 10 0 1 0\n");
    // The script is not read at time 0, so the fill comes with the later frames; lastFrame holds
    // the one at 1.0.
    FakeHost host(framesAt({0.0f, 0.5f, 1.0f}));
    ASSERT_EQ(runPlayer(host), kExitNormal) << demo.log();
    ASSERT_EQ(host.lastFrame.size(), 64u * 48u);
    for (int y = 0; y < 48; ++y) {
        // The window starts at row 8 and has 32 rows, so rows 8 to 39 are red and row 40 is the
        // first black one below it. Red 255 sits in bits 16 to 23 of a pixel.
        const std::uint32_t expected = y >= 8 && y < 40 ? 0xff0000u : 0u;
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(host.lastFrame[y * 64 + x], expected) << "at " << x << ", " << y;
        }
    }
}

TEST(Player, CountersShowSecondsAndTheFramesOfTheLastIntervalInsideTheWindow) {
    // A 100-row window from row 10 of a 160 x 120 display.
    DemoFolder demo("160\n120\n100\n10\n16\n4\nNOSOUND\nCOUNTERS\n", "");
    FakeHost host(framesAt({0.0f, 0.5f, 1.2f, 1.7f}));
    ASSERT_EQ(runPlayer(host), kExitNormal);

    // The surface is never cleared, so each frame's line lies over the last:
    // 0 s with no rate yet, then at 1.2 s the three frames of the interval.
    std::vector<std::uint32_t> expected(160 * 120, 0);
    // A view into expected that starts 10 rows of 160 pixels down, at index 1600. Drawing through
    // it changes the buffer itself and leaves the rows above untouched.
    Layer32bpp window(expected.data() + 10 * 160, 160, 100);
    TextOverlay overlay;
    // One text for each frame, drawn in the same sequence as the player draws them. At 1.7 the
    // text of 1.2 stays, since no further second has been completed.
    for (const char* text : {"0  0 FPS", "0  0 FPS", "1  3 FPS", "1  3 FPS"}) {
        overlay.clear();
        overlay.currentStream() << text << std::ends;
        overlay.draw(window);
    }
    // Without this, an overlay that draws nothing would pass, as two black frames compare equal.
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](std::uint32_t p) { return p; }));
    EXPECT_EQ(host.lastFrame, expected);
}

TEST(Player, ErrorInTheTimelineIsLoggedAndEndsTheRunWithFailure) {
    DemoFolder demo(kConfig, "bogusKeyword 1 2\n");
    FakeHost host(framesAt({0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(runPlayer(host), kExitFailure);
    // The frame at 0 reads no script and is presented. The keyword is read at 0.5 and raises, so
    // that frame is not.
    EXPECT_EQ(host.presents, 1);
    EXPECT_EQ(host.closes, 0);
    const std::string log = demo.log();
    // The error appears twice: first as the block that names the script and the keyword, then as
    // the line with the bare message. The closing banner after them shows that the log is closed
    // on this path too.
    std::size_t at = expectAfter(
        log, kDashes + "\nunknow Component : main.txt::bogusKeyword\n" + kDashes + "\n", 0);
    at = expectAfter(log, "\n" + kDashes + "\nexeption : unknow Component\n", at);
    expectAfter(log, "\nClosing log at ", at);
}

TEST(Player, StartUpFailuresNameTheFileAndEndTheRunWithFailure) {
    struct Case {
        const char* name;
        std::string config;  // empty: no config.txt
        bool writeMain;
        bool writeFont;
        std::vector<std::string> logged;  // in this order
        // False in all cases: these failures must come before the display is opened, so no window
        // flashes up for a demo that cannot start.
        bool displayOpened;
    };
    const std::vector<Case> cases = {
        {"no config",
         "",
         true,
         true,
         {"Fatal: Parser : open failure of config.txt", "exeption : "},
         false},
        {"short config",
         "64\n48\n48\n0\n16\n",
         true,
         true,
         {"Hardware resolution : 64 * 48", "config.txt", "screenSlotCount", "exeption : "},
         false},
        {"no main",
         kConfig,
         false,
         true,
         {"Fatal: Parser : open failure of main.txt", "exeption : TextParser can not open file"},
         false},
        {"no font", kConfig, true, false, {"police.pcx", "exeption : "}, false},
        {"missing archive",
         kConfig + "ARCHIVE nowhere.zip\n",
         true,
         true,
         {"Fatal: ARCHIVE : the archive nowhere.zip cannot be opened", "exeption : "},
         false},
        {"unreadable archive",
         kConfig + "ARCHIVE folder.zip\n",
         true,
         true,
         {"Fatal: ARCHIVE : the archive folder.zip ", "exeption : "},
         false},
        {"archive without main.txt",
         kConfig + "ARCHIVE empty.zip\n",
         true,
         true,
         {"Fatal: Parser : open failure of main.txt", "exeption : "},
         false},
        {"corrupt archive",
         kConfig + "ARCHIVE garbage.zip\n",
         true,
         true,
         {"the archive garbage.zip is not a zip archive", "exeption : "},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedWorkDir dir;
        if (!c.config.empty()) {
            test::writeFile("config.txt", c.config);
        }
        // Also written for the archive without main.txt, which must fail all the same: with an
        // archive in use, a main.txt on disk is no fallback.
        if (c.writeMain) {
            test::writeFile("main.txt", "endDemo\n");
        }
        if (c.writeFont) {
            std::filesystem::copy_file(DemoFolder::fontFile(), "police.pcx");
        }
        // Targets for the archive cases: a file that is no zip, a directory with a zip name, and a
        // valid zip without a script. nowhere.zip is deliberately not created. They exist in all
        // cases but matter only where the configuration names them.
        test::writeFile("garbage.zip", std::string(300, 'x'));
        std::filesystem::create_directory("folder.zip");
        test::writeZip("empty.zip", {{"readme.txt", "no script here"}});
        FakeHost host(framesAt({0.0f, 1.0f}));
        EXPECT_EQ(runPlayer(host), kExitFailure);
        EXPECT_EQ(host.opens, c.displayOpened ? 1 : 0);
        // The host has frames ready, so zero means that the run ended before its first frame.
        EXPECT_EQ(host.presents, 0);
        const std::string log = test::readFile("logfile.txt");
        std::size_t at = 0;
        for (const std::string& text : c.logged) {
            at = expectAfter(log, text, at);
        }
        // Searched for after the last expected text, so the log must be closed properly once the
        // failure has been written.
        expectAfter(log, "\nClosing log at ", at);
    }
}

TEST(Player, ArchiveServesEverythingButTheConfiguration) {
    test::ScopedWorkDir dir;
    // Neither main.txt nor the font is on disk here, so both have to come from the archive.
    // MAIN.TXT must be found although the player asks for main.txt, so names in the archive match
    // regardless of case.
    test::writeFile("config.txt", kConfig + "ARCHIVE demo.zip\n");
    // The archive's own config.txt would fail the run if it were read.
    test::writeZip("demo.zip", {{"config.txt", "bad\n"},
                                {"MAIN.TXT", "wait 0.05\nendDemo\n"},
                                {"police.pcx", test::readFile(DemoFolder::fontFile())}});
    FakeHost host(framesAt({0.0f, 0.1f, 0.2f}));
    EXPECT_EQ(runPlayer(host), kExitNormal);
    // The wait of 0.05 is over at 0.1, where endDemo is read. That frame is still presented, and
    // the one at 0.2 is not.
    EXPECT_EQ(host.presents, 2);
    const std::string log = test::readFile("logfile.txt");
    EXPECT_NE(log.find("Hardware resolution : 64 * 48"), std::string::npos) << log;
    EXPECT_EQ(log.find("exeption"), std::string::npos) << log;
}

TEST(Player, LogThatCannotOpenFailsBeforeAnythingElse) {
    test::ScopedWorkDir dir;
    // A directory with the log's name makes opening the file for writing fail. The rest of the
    // set-up is valid apart from the font.
    std::filesystem::create_directory("logfile.txt");
    test::writeFile("config.txt", kConfig);
    test::writeFile("main.txt", "endDemo\n");
    FakeHost host(framesAt({0.0f}));
    // With no log to write to, standard error is the place where the message can appear, so it is
    // captured around the run.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runPlayer(host), kExitFailure);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("logstream: could not open file for writing"), std::string::npos) << err;
    EXPECT_EQ(host.opens, 0);
}

// A host whose window cannot open, as without an X server.
class NoDisplayHost final : public PlayerHost {
public:
    void open(const DisplaySurface&) override {
        throw DisplayError("DisplayConsole: opening the window failed: no display");
    }
    // Promises frames without end, so a run that went on after the failed open would not return.
    bool nextFrame() override { return true; }
    float clock() override { return 0.0f; }
    bool pollKey(DisplayKey&) override { return false; }
    void present(const DisplaySurface&) override {}
    void close() override {}
};

TEST(Player, DisplayFailureIsReportedOnStandardErrorAndFails) {
    // The demo itself is complete, which leaves the display as the only reason to fail.
    DemoFolder demo(kConfig, "endDemo\n");
    NoDisplayHost host;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runPlayer(host), kExitFailure);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("opening the window failed: no display"), std::string::npos) << err;
    // The log was opened before the display failed, so it must still receive its closing banner.
    EXPECT_NE(demo.log().find("\nClosing log at "), std::string::npos);
}

}  // namespace
}  // namespace halvane
