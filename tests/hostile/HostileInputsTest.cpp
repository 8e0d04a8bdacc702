// Scripts and files that try to break the player. Each must end with a clear
// message in the log and a controlled exit (or run on as the player allows),
// never a crash, a hang or unbounded memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RendererRun.h"
#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;
using test::RendererRun;
using test::runRenderer;
using test::ScopedWorkDir;
using test::writeFile;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

constexpr const char* kSmallConfig = "160\n120\n120\n0\n16\n8\nNOSOUND\n";

// A demo folder with the bundled assets, a small display and this main.txt.
RendererRun play(const ScopedWorkDir& dir, const std::string& mainScript,
                 const std::vector<std::string>& arguments = {"--fps", "10"}) {
    test::copyDemoAssets(dir.path());
    writeFile(dir.path() / "config.txt", kSmallConfig);
    writeFile(dir.path() / "main.txt", mainScript);
    return runRenderer(dir.path(), arguments);
}

bool mentions(const std::string& log, const std::string& text) {
    return log.find(text) != std::string::npos;
}

// A run that ended through an error: exit 1, the reason in the log, and the
// log closed with its banner.
void expectCleanFailure(const RendererRun& run, const std::string& reason) {
    ASSERT_TRUE(run.exited) << "crashed or hung\n" << run.log;
    EXPECT_EQ(run.status, 1) << run.log;
    EXPECT_TRUE(mentions(run.log, reason)) << run.log;
    EXPECT_TRUE(mentions(run.log, "exeption : ")) << run.log;
    EXPECT_TRUE(mentions(run.log, "Closing log at")) << run.log;
}

TEST(HostileScripts, LimitsEndTheRunWithTheirReason) {
    std::string timingLines = "add black Color 0 0 0 0\nfillColor32bpp screen black constInt 32\n";
    for (int i = 0; i < 257; ++i) {
        timingLines += "0 1 0 1 0\n";
    }
    std::string windows = "add black Color 0 0 0 0\n";
    for (int i = 0; i < 65; ++i) {
        windows += "fillColor32bpp screen black constInt 32\n0 5 0 1 0\n";
    }
    std::string constants;
    for (int i = 0; i < 300; ++i) {
        constants += "fillColor32bpp screen constColor 1 2 3 constInt 32\n";
    }
    struct Case {
        const char* name;
        std::string script;
        const char* reason;
    } cases[] = {
        {"self-including composite", "composite main.txt\n0 10 0 1 0\nwait 10\nendDemo\n",
         "composites nested deeper than"},
        {"timing lines past 256", timingLines + "wait 2\nendDemo\n", "timing lines in main.txt"},
        {"windows past 64", windows + "wait 2\nendDemo\n", "more than 64"},
        {"repository past 256 by constants", constants + "wait 2\nendDemo\n", "256"},
        {"timing line first", "0 1 0 1 0\nendDemo\n", "timing line without a component"},
        {"wrong-case keyword", "fillcolor32bpp screen black constInt 32\n", "unknow Component"},
        {"missing parameter", "add black Color 0 0 0 0\nfillColor32bpp screen black\n",
         "no tokens lefts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        expectCleanFailure(play(dir, c.script), c.reason);
    }
}

TEST(HostileScripts, UnclosedCommentAndHugeScriptsRunToTheirEnd) {
    std::string huge = "add black Color 0 0 0 0\n";
    for (int i = 0; i < 100000; ++i) {
        huge += "# a comment line that the parser skips\n";
    }
    huge += "wait 0.5\nendDemo\n";
    struct Case {
        const char* name;
        std::string script;
    } cases[] = {
        {"unclosed comment block", "%\nendDemo\nwait 1\n"},
        {"100 000 lines", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        const RendererRun run = play(dir, c.script, {"--fps", "10", "--frames", "20"});
        ASSERT_TRUE(run.exited) << run.log;
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_FALSE(mentions(run.log, "exeption")) << run.log;
    }
}

// A script that removes symbols while components still draw from them: the
// values stay alive until those components are gone (the sanitizer build
// turns any use after free into a crash here).
TEST(HostileScripts, RemovingSymbolsInUseIsSafe) {
    ScopedWorkDir dir;
    test::copyDemoAssets(dir.path());
    fs::copy_file(test::binaryDir() / "demo" / "trk-bounce1.txt", dir.path() / "trk-bounce1.txt");
    const RendererRun run = play(dir,
                                 "add black Color 0 0 0 0\nadd src Layer32bpp plasma.pcx\n"
                                 "add path KeytrackSprite trk-bounce1.txt\n"
                                 "fillColor32bpp screen black constInt 32\n0 3 0 1 0\n"
                                 "copyLayer32bpp screen src constInt 16\n0 3 0 1 1\n"
                                 "spriteKeytrack32bpp screen src path constInt 33\n0 3 0 1 2\n"
                                 "wait 1\nsub src\nsub path\nsub black\nsub dummySymbol\n"
                                 "add src Layer32bpp checker.pcx\nwait 3.5\nendDemo\n",
                                 {"--fps", "10"});
    ASSERT_TRUE(run.exited) << run.log;
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_FALSE(mentions(run.log, "exeption")) << run.log;
}

TEST(HostileScripts, BadTrackFilesNameTheFile) {
    const char* tracks[] = {
        "linear 0 1.0\n",                    // no keys
        "linear 2 1.0\n5.0 0.0\n6.0 0.0\n",  // zero period
        "linear 2 1.0\n",                    // header only
        "linear 3 1.0\n1 0\n2 5\n3 2\n",     // times going back
    };
    for (const char* track : tracks) {
        SCOPED_TRACE(track);
        ScopedWorkDir dir;
        writeFile(dir.path() / "bad.txt", track);
        expectCleanFailure(play(dir, "add t KeytrackFloat bad.txt\nwait 1\nendDemo\n"), "bad.txt");
    }
}

// Text files that open but cannot be read (here folders): the run ends with
// the file's name instead of reading forever.
TEST(HostileScripts, UnreadableTextFilesNameTheFile) {
    const char* scripts[] = {
        "add t KeytrackFloat folder.txt\nwait 1\nendDemo\n",
        "composite folder.txt\n0 1 0 1 0\nwait 1\nendDemo\n",
        "add m Material folder.txt\nwait 1\nendDemo\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        ScopedWorkDir dir;
        fs::create_directory(dir.path() / "folder.txt");
        expectCleanFailure(play(dir, script), "Fatal: Parser : read failure of folder.txt");
    }
}

// NaN, infinities and huge numbers wherever a component takes a number or a
// track: each run must end, by its script or with a clear error.
TEST(HostileScripts, NonFiniteNumbersNeverCrash) {
    const std::string setup =
        "add black Color 0 0 0 0\nadd ball Layer32bpp ball.pcx\nadd plasma Layer32bpp plasma.pcx\n"
        "add font Layer32bpp police.pcx\nadd ramp Palette ramp.pcx\n";
    const char* lines[] = {
        "spriteKeytrack32bpp screen ball constSprite nan nan inf inf constInt 32",
        "spriteKeytrack32bpp screen ball constSprite 1e30 -1e30 1e-30 1e30 constInt 33",
        "PutStringSlide32bpp screen font constSprite nan 0 1 1 inf constInt 32 nan AB",
        "PutStringCool32bpp screen font constSprite 0 0 inf nan 1e30 1e30 constInt 32 AB",
        "PutStringKeytrack32bpp screen font constSprite 0 0 1 1 constInt 32 constFloat nan AB",
        "copyLayerWrapAround32bpp screen plasma constInt 2147483647 constInt -2147483648 "
        "constInt 32",
        "fillColor32bpp screen black constInt 99999",
        "copyLayerRandomOffset32bpp screen plasma 2147483647 -5 0 constInt 32",
        "circle32bpp screen ramp 2147483647 constVector2 nan inf constFloat inf constInt 33",
        "dashedCircle32bpp screen ramp constFloat inf constFloat nan constVector2 0 0 "
        "constFloat inf constFloat 1e30 constInt 33",
        "shapeDisc32bpp screen black constVector2 nan nan constFloat inf constFloat nan",
        "shapeCorona32bpp screen black constVector2 0 0 constFloat 1e30 constFloat inf "
        "constFloat -1e30",
        "rotatedSinusCircles32bpp screen black 100000 100000 nan inf nan inf nan inf nan inf",
        "frameDependentComposite empty.txt nan",
        "frameDependentComposite empty.txt -inf",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        ScopedWorkDir dir;
        writeFile(dir.path() / "empty.txt", "wait 100\n");
        const RendererRun run =
            play(dir, setup + line + "\n0 1 0 1 0\nwait 1\nendDemo\n", {"--fps", "20"});
        ASSERT_TRUE(run.exited) << "crashed or hung\n" << run.log;
        if (run.status != 0) {
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(mentions(run.log, "exeption : ")) << run.log;
        }
    }
}

TEST(HostileFiles, UnwritableLogFailsAtOnce) {
    ScopedWorkDir dir;
    fs::create_directory(dir.path() / "logfile.txt");  // a folder cannot be opened as the log
    test::copyDemoAssets(dir.path());
    writeFile(dir.path() / "config.txt", kSmallConfig);
    writeFile(dir.path() / "main.txt", "endDemo\n");
    const RendererRun run = runRenderer(dir.path(), {"--frames", "2"});
    ASSERT_TRUE(run.exited);
    EXPECT_NE(run.status, 0);
}

TEST(HostileFiles, ArchiveEntriesThatLieOrExplodeAreBounded) {
    ScopedWorkDir dir;
    // 64 MB of zeros compress to a few tens of kilobytes.
    const std::string bomb(64u << 20, '\0');
    test::writeZip(dir.path() / "demo.zip",
                   {{"main.txt",
                     "add blob Rawdata blob.bin\nadd pic Layer32bpp blob.pcx\n"
                     "wait 1\nendDemo\n"},
                    {"police.pcx", test::readFile(test::binaryDir() / "demo" / "police.pcx")},
                    {"blob.bin", bomb},
                    {"blob.pcx", bomb}});
    writeFile(dir.path() / "config.txt", std::string(kSmallConfig) + "ARCHIVE demo.zip\n");
    const RendererRun run = runRenderer(dir.path(), {"--fps", "10"});
    ASSERT_TRUE(run.exited) << run.log;
    // The picture is all zeros: not a PCX file, so the load fails cleanly.
    EXPECT_EQ(run.status, 1) << run.log;
    EXPECT_TRUE(mentions(run.log, "blob.pcx")) << run.log;
    EXPECT_LT(run.peakKilobytes, 400 * 1024) << "peak memory " << run.peakKilobytes << " kB";
}

// Loads, unloads and creates components over and over: memory must stay flat
// between a one-minute and a ten-minute run of the same cycle. Each second is
// a composite on cycle.txt, which loads, draws and unloads; each minute is a
// composite of sixty of them, so no sequencer passes its timing-line limit.
TEST(Soak, LoadUnloadCyclesKeepMemoryFlat) {
    const std::string cycle =
        "add pic Layer32bpp plasma.pcx\nadd buf Layer32bpp size 160 120\n"
        "add path KeytrackSprite trk-bounce1.txt\n"
        "fillColor32bpp buf black m32\n0 0.5 0 1 0\n"
        "copyLayer32bpp screen pic m16\n0 0.5 0 1 1\n"
        "spriteKeytrack32bpp screen pic path m33\n0 0.5 0 1 2\n"
        "wait 0.7\nsub pic\nsub buf\nsub path\n";
    std::string minute;
    for (int s = 0; s < 60; ++s) {
        minute +=
            "composite cycle.txt\n" + std::to_string(s) + " " + std::to_string(s + 1) + " 0 1 0\n";
    }
    long peak[2] = {0, 0};
    const int minutes[2] = {1, 10};
    for (int i = 0; i < 2; ++i) {
        std::string script =
            "add black Color 0 0 0 0\nadd m16 KeytrackInt m16.txt\nadd m32 KeytrackInt m32.txt\n"
            "add m33 KeytrackInt m33.txt\n";
        for (int m = 0; m < minutes[i]; ++m) {
            script += "composite minute.txt\n" + std::to_string(m * 60) + " " +
                      std::to_string(m * 60 + 60) + " 0 1 0\n";
        }
        script += "wait " + std::to_string(minutes[i] * 60) + "\nendDemo\n";
        ScopedWorkDir dir;
        fs::copy_file(test::binaryDir() / "demo" / "trk-bounce1.txt",
                      dir.path() / "trk-bounce1.txt");
        for (const char* mode : {"16", "32", "33"}) {
            writeFile(dir.path() / ("m" + std::string(mode) + ".txt"),
                      std::string("square 2 1.0\n") + mode + " 0\n" + mode + " 1\n");
        }
        writeFile(dir.path() / "cycle.txt", cycle);
        writeFile(dir.path() / "minute.txt", minute);
        const RendererRun run = play(dir, script, {"--fps", "5"});
        const std::string tail = run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
        ASSERT_TRUE(run.exited) << tail;
        ASSERT_EQ(run.status, 0) << tail;
        int unloads = 0;
        for (std::size_t at = 0;
             (at = run.log.find("Repository::sub pic", at)) != std::string::npos; ++at) {
            ++unloads;
        }
        EXPECT_GE(unloads, minutes[i] * 60 - 1);
        peak[i] = run.peakKilobytes;
    }
    if (kUnderAddressSanitizer) {
        // The sanitizer keeps freed blocks in quarantine, so its memory grows
        // with every unload; the comparison holds in normal builds.
        return;
    }
    EXPECT_LT(peak[1], peak[0] + 2048)
        << "1 min: " << peak[0] << " kB, 10 min: " << peak[1] << " kB";
}

}  // namespace
}  // namespace halvane
