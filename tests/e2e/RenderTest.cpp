/*
 * Runs the built halvane-render program end to end on small demo folders and checks what it leaves
 * behind: exit status, standard error, logs, PNG frames, WAV tracks and video. A typical test
 * makes a scoped work folder, writes a demo into it, runs the program from there through the shell
 * and reads the output folder back as a map of names to bytes, so that two runs compare with one
 * ==. The expected frame counts and track lengths follow from the waits in the script and the
 * frame rate on the command line, so a change to the shared script or configuration moves the
 * numbers in several tests.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "ProgramRun.h"
#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;
using test::runProgram;

// The path is already wrapped in single quotes, so the tests append options to it as plain shell
// text.
const std::string kRender = test::programPath("halvane-render");
// The counters make every frame depend on the clock, so equal output means
// equal timing as well as equal drawing.
const std::string kConfig = "96\n64\n48\n8\n16\n4\nNOSOUND\nCOUNTERS\n";
// At 10 fps the wait of 2.5 holds endDemo back until the frame at 2.6 s. The 27 frames, the 2.6 s
// of sound and the 2.7 s of video expected below all come from this.
const std::string kScript =
    "add blue Color 0 255 0 0\n"
    "fillColor32bpp screen constColor 0 0 128 constInt 32\n"
    "0 1 0 1 0\n"
    "fillColor32bpp screen blue constInt 16\n"
    "1 2.5 0 1 0\n"
    "wait 2.5\n"
    "endDemo\n";

void writeLooseDemo(const fs::path& dir) {
    test::writeFile(dir / "config.txt", kConfig);
    test::writeFile(dir / "main.txt", kScript);
    // The copy comes last because it creates no folder itself. It throws when police.pcx is
    // already there, so call this once per folder.
    fs::copy_file(test::fontFile(), dir / "police.pcx");
}

void writeZippedDemo(const fs::path& dir) {
    // The configuration stays outside the archive because it names the archive. Script and font
    // exist only inside the zip, so matching frames prove that both were read from there.
    test::writeFile(dir / "config.txt", kConfig + "ARCHIVE demo.zip\n");
    test::writeZip(dir / "demo.zip",
                   {{"main.txt", kScript}, {"police.pcx", test::readFile(test::fontFile())}});
}

// File name -> bytes of every file in dir.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    // A missing folder gives an empty map and no error, so a run that creates no output folder
    // compares equal to an empty list. The listing does not descend, but a subfolder counts as an
    // entry of its own.
    std::map<std::string, std::string> files;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            files[entry.path().filename().string()] = test::readFile(entry.path());
        }
    }
    return files;
}

// The map hands out its keys in ascending order, so an expected list must be sorted by name too.
std::vector<std::string> names(const std::map<std::string, std::string>& files) {
    std::vector<std::string> list;
    for (const auto& [name, bytes] : files) {
        list.push_back(name);
    }
    return list;
}

// Each char passes through uint8_t first: where char is signed, a byte of 0x80 would otherwise
// widen to 0xFFFFFF80 and flood the higher bits. The bytes 0, 0, 0, 96 give 96. The caller must
// make sure that at + 3 lies inside the string.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
}

TEST(Render, LooseAndZippedDemosGiveTheSameFramesOnEveryRun) {
    test::ScopedWorkDir work;
    writeLooseDemo(work.path() / "loose");
    writeZippedDemo(work.path() / "zipped");
    std::vector<std::map<std::string, std::string>> outputs;
    for (const char* demo : {"loose", "loose", "zipped"}) {
        // The number of results so far names the folder, giving out0, out1 and out2, so no run can
        // pass on the files of an earlier one.
        const std::string out = "out" + std::to_string(outputs.size());
        const test::ProgramRun run =
            runProgram(work.path(), kRender + " --fps 10 --out " + out + " " + demo);
        // This has to stop the test: the code below indexes all three results. The demo's own log
        // joins the message because it can hold the reason for the failure.
        ASSERT_EQ(run.status, 0) << demo << ": " << run.err
                                 << test::readFile(work.path() / demo / "logfile.txt");
        outputs.push_back(filesIn(work.path() / out));
    }
    // Frames 0 to 26: the frame at 2.6 s reads endDemo and is still written.
    ASSERT_EQ(outputs[0].size(), 27u);
    EXPECT_EQ(outputs[0].begin()->first, "frame-000000.png");
    EXPECT_EQ(outputs[0].rbegin()->first, "frame-000026.png");
    EXPECT_EQ(outputs[0], outputs[1]) << "two runs differ";
    EXPECT_EQ(outputs[0], outputs[2]) << "the zipped demo differs from the loose one";

    // The fixed offsets work because a PNG starts with an 8-byte signature and then the IHDR
    // chunk, whose length and type take 8 more bytes. Width therefore sits at 16, height at 20,
    // bit depth at 24 and colour type at 25, and the size check covers the last of them.
    const std::string& first = outputs[0].begin()->second;
    ASSERT_GT(first.size(), 26u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_EQ(bigEndian32(first, 16), 96u);  // the whole surface, not only the window
    EXPECT_EQ(bigEndian32(first, 20), 64u);
    EXPECT_EQ(first[24], 8);  // bit depth
    EXPECT_EQ(first[25], 2);  // RGB
    // The counters change the picture once per second of demo time.
    EXPECT_NE(outputs[0]["frame-000000.png"], outputs[0]["frame-000026.png"]);
}

TEST(Render, FrameSelection) {
    struct Case {
        const char* options;
        std::vector<std::string> files;
    };
    // The expected names are in sorted order, as names() returns them. Capture 25,3,40 may be
    // given in any order, and frame 40 gives no file because the demo ends at frame 26. With
    // --times the files are numbered by position in the list: the frame at 3 s is the first one
    // past the wait and reads endDemo, so the one at 4 s is not made.
    const Case cases[] = {
        {"--frames 3", {"frame-000000.png", "frame-000001.png", "frame-000002.png"}},
        {"--fps 10 --capture 25,3,40", {"frame-000003.png", "frame-000025.png"}},
        {"--times 0,1.5,3,4", {"frame-000000.png", "frame-000001.png", "frame-000002.png"}},
        {"--frames 0", {}},
    };
    test::ScopedWorkDir work;
    writeLooseDemo(work.path() / "demo");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The cases share one demo folder, but each writes to its own output folder: sel0, sel1
        // and so on.
        const std::string out = "sel" + std::to_string(n++);
        const test::ProgramRun run =
            runProgram(work.path(), kRender + " " + c.options + " --out " + out + " demo");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(names(filesIn(work.path() / out)), c.files);
    }
}

TEST(Render, ExitStatusTellsUsageErrorsFromRunErrors) {
    struct Case {
        const char* arguments;
        int status;
        const char* err;  // expected on standard error
    };
    // Status 2 marks a command line that is refused, and its message must come with the usage
    // text. Status 1 marks a run that was accepted and then failed, and 0 a run that succeeded.
    const Case cases[] = {
        {"", 2, "DEMO_DIR is missing"},
        {"--fps 0 demo", 2, "--fps needs a number above 0"},
        {"--fps abc demo", 2, "--fps needs a number"},
        {"--frames -1 demo", 2, "--frames needs a whole number"},
        {"--times 2,1 demo", 2, "--times must be in increasing order"},
        {"--times 1,x demo", 2, "--times needs times"},
        {"--capture 1 demo", 2, "--capture needs --out"},
        {"--frames 2 --times 1 demo", 2, "cannot be combined"},
        {"--bogus demo", 2, "unknown option --bogus"},
        {"--out", 2, "--out needs a value"},
        {"demo other", 2, "more than one DEMO_DIR"},
        {"--threads 0 demo", 2, "--threads needs a count from 1 to 256"},
        {"--png-level 10 demo", 2, "--png-level needs a level from 0 to 9"},
        {"--max-time 0 demo", 2, "--max-time needs seconds above 0"},
        {"--video v.mp4 --size 33x20 demo", 2, "--size needs WIDTHxHEIGHT in even pixels"},
        {"--size 320x240 demo", 2, "--size needs --video"},
        {"--check --out x demo", 2, "--check writes nothing"},
        {"--video v.mp4 --out x demo", 2, "--video cannot be combined with --out"},
        {"nowhere", 1, "cannot enter the demo folder nowhere"},
        {"broken", 1, "see broken/logfile.txt"},
        {"--out demo/config.txt/frames demo", 1, "cannot create the output folder"},
        {"--frames 2 demo", 0, ""},
        {"--frames 1 --out blocked demo", 1,
         "see demo/logfile.txt"},  // last: its log is read below
    };
    test::ScopedWorkDir work;
    writeLooseDemo(work.path() / "demo");
    writeLooseDemo(work.path() / "broken");
    // Without its script the demo can be entered but not parsed, which makes the error appear in
    // its log and not only on standard error.
    fs::remove(work.path() / "broken" / "main.txt");
    // A folder stands where the first frame should go, so opening that name for writing fails
    // whatever permissions the user has, even for root.
    fs::create_directories(work.path() / "blocked" / "frame-000000.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const test::ProgramRun run = runProgram(work.path(), kRender + " " + c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        if (c.status == 2) {
            EXPECT_NE(run.err.find("usage: halvane-render"), std::string::npos);
        }
    }
    // These texts are matched letter for letter against the log, the spelling included, so they
    // change together with the program's messages.
    EXPECT_NE(test::readFile(work.path() / "broken" / "logfile.txt")
                  .find("Fatal: Parser : open failure of main.txt"),
              std::string::npos);
    const std::string blockedLog = test::readFile(work.path() / "demo" / "logfile.txt");
    EXPECT_NE(blockedLog.find("exeption : halvane-render : cannot write "), std::string::npos)
        << blockedLog;
}

TEST(Render, HelpListsEveryOption) {
    test::ScopedWorkDir work;
    const std::string outFile = (work.path() / "help.txt").string();
    // Only standard output is redirected to the file, so the help has to be printed there. No demo
    // folder is given, which shows that --help works without one.
    const int raw = std::system((kRender + " --help >'" + outFile + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const std::string help = test::readFile(outFile);
    for (const char* option : {"--fps", "--frames", "--times", "--out", "--capture", "--audio"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// The configuration says NOSOUND and the script starts no music, yet --audio must still write a
// track of full length. Length and repeatability are checked here, not content.
TEST(Render, SoundtrackCoversTheRunAndRepeatsExactly) {
    test::ScopedWorkDir work;
    writeLooseDemo(work.path() / "demo");
    std::string tracks[2];
    for (int i = 0; i < 2; ++i) {
        const std::string wav = "track" + std::to_string(i) + ".wav";
        const test::ProgramRun run =
            runProgram(work.path(), kRender + " --fps 10 --audio " + wav + " demo");
        ASSERT_EQ(run.status, 0) << run.err;
        tracks[i] = test::readFile(work.path() / wav);
    }
    // The samples are taken to begin after a 44-byte header. One second is 44100 * 4 = 176400
    // bytes, so 2.6 s is 458640, and the tolerance of 1764 bytes is 10 ms.
    ASSERT_GT(tracks[0].size(), 44u);
    EXPECT_EQ(tracks[0].substr(0, 4), "RIFF");
    EXPECT_EQ(tracks[0].substr(8, 4), "WAVE");
    // 2.6 s of 44100 Hz 16-bit stereo: the clock's last frame.
    EXPECT_NEAR(static_cast<double>(tracks[0].size() - 44), 2.6 * 44100 * 4, 4 * 441);
    EXPECT_EQ(tracks[0], tracks[1]);
}

TEST(Render, MusicIsMixedInStepWithTheVirtualClock) {
    const std::optional<fs::path> data = test::sharedTestData();
    if (!data) {
        GTEST_SKIP() << "no shared test data";
    }
    test::ScopedWorkDir work;
    const fs::path demo = work.path() / "demo";
    // NOSOUND is left out here, unlike in kConfig, because this test needs the module to play.
    test::writeFile(demo / "config.txt", "96\n64\n64\n0\n16\n4\nCOUNTERS\n");
    test::writeFile(demo / "main.txt",
                    "playModule hiscreen.mod 0 0\n0 100 0 1 0\nwait 2\nendDemo\n");
    fs::copy_file(test::fontFile(), demo / "police.pcx");
    fs::copy_file(*data / "modules" / "hiscreen.mod", demo / "hiscreen.mod");

    std::string tracks[2];
    std::map<std::string, std::string> frames[2];
    for (int i = 0; i < 2; ++i) {
        const std::string out = "out" + std::to_string(i);
        const test::ProgramRun run =
            runProgram(work.path(),
                       kRender + " --fps 10 --out " + out + " --audio " + out + "/music.wav demo");
        // The log is read before the status is checked, so that a failed run can show it.
        const std::string log = test::readFile(demo / "logfile.txt");
        ASSERT_EQ(run.status, 0) << run.err << log;
        EXPECT_NE(log.find("loading of hiscreen.mod\nplaying of hiscreen.mod\n"), std::string::npos)
            << log;
        // The track was written into the frame folder, so this one map holds the pictures and the
        // sound, and a single comparison covers both.
        frames[i] = filesIn(work.path() / out);
        // Indexing adds an empty entry when the file is missing. A lost track therefore shows in
        // the check of the track's size below, not in the count of files.
        tracks[i] = frames[i]["music.wav"];
    }
    // The module starts in the frame at 0.1 s and the clock then follows it:
    // endDemo is read once its position passes 2 s, at 2.2 s of virtual time.
    EXPECT_EQ(frames[0].size(), 23u + 1u);
    EXPECT_EQ(frames[0], frames[1]);
    ASSERT_GT(tracks[0].size(), 44u);
    // The expected size is 2.2 * 176400 = 388080 bytes, again within 10 ms.
    EXPECT_NEAR(static_cast<double>(tracks[0].size() - 44), 2.2 * 44100 * 4, 4 * 441);
    // The search starts behind the header, whose bytes are not all zero and would hide a silent
    // track.
    EXPECT_NE(tracks[0].find_first_not_of('\0', 44), std::string::npos) << "the track is silent";
}

TEST(Render, FramesAreTheSameForAnyNumberOfEncoderThreads) {
    test::ScopedWorkDir work;
    // The demo is copied so that whatever a run writes into its folder, such as the log, stays out
    // of the build tree.
    fs::copy(test::binaryDir() / "demo", work.path() / "demo", fs::copy_options::recursive);
    std::map<std::string, std::string> frames[2];
    const char* threads[] = {"1", "7"};
    for (int i = 0; i < 2; ++i) {
        const std::string out = std::string("out") + threads[i];
        const test::ProgramRun run =
            runProgram(work.path(), kRender + " --fps 25 --frames 40 --threads " + threads[i] +
                                        " --out " + out + " demo");
        ASSERT_EQ(run.status, 0) << run.err;
        frames[i] = filesIn(work.path() / out);
    }
    EXPECT_EQ(frames[0].size(), 40u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of 80 pictures, as
    // EXPECT_EQ would try to do.
    EXPECT_TRUE(frames[0] == frames[1]) << "the files differ";
}

// The RGB bytes of a PNG file, decoded by libpng.
std::vector<std::uint8_t> decodePng(const fs::path& file, int& width, int& height) {
    // On failure the result is empty and width and height keep their old values, so a caller that
    // starts them at 0 notices through its size checks.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return {};
    }
    // The order matters: reading the header fills in the file's own format, and PNG_IMAGE_SIZE
    // counts the channels of the format set at that moment. For 96 x 64 in RGB it gives 18432
    // bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return {};
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

// Different compression levels may give different files for the same picture, so the decoded
// pixels are compared and not the bytes of the files.
TEST(Render, FastAndLibpngEncodersGiveTheSamePixels) {
    test::ScopedWorkDir work;
    writeLooseDemo(work.path() / "demo");
    std::vector<std::uint8_t> pictures[2];
    const char* levels[] = {"1", "6"};
    for (int i = 0; i < 2; ++i) {
        const std::string out = std::string("level") + levels[i];
        const test::ProgramRun run =
            runProgram(work.path(), kRender + " --fps 10 --frames 6 --png-level " + levels[i] +
                                        " --out " + out + " demo");
        ASSERT_EQ(run.status, 0) << run.err;
        int width = 0;
        int height = 0;
        // Six frames at 10 fps are numbered 0 to 5, so this is the last one, at 0.5 s.
        pictures[i] = decodePng(work.path() / out / "frame-000005.png", width, height);
        ASSERT_EQ(width, 96);
        ASSERT_EQ(height, 64);
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
    // At 0.5 s the window (rows 8-55) is filled with blue 128 (the counters
    // are drawn at its top left); the rows outside it stay black.
    auto pixel = [&](int x, int y) {
        // Rows follow each other without padding: pixel (95, 55) starts at byte (55 * 96 + 95) * 3
        // = 16125.
        const std::uint8_t* p = pictures[0].data() + (y * 96 + x) * 3;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // The points lie at the edges: row 55 is the last one of the window, row 7 the last above it
    // and row 63 the last of the surface.
    EXPECT_EQ(pixel(95, 55), 0x000080);
    EXPECT_EQ(pixel(0, 55), 0x000080);
    EXPECT_EQ(pixel(95, 7), 0);
    EXPECT_EQ(pixel(0, 63), 0);
}

TEST(Render, DemoWithoutEndDemoStopsAtTheTimeLimitWithAWarning) {
    test::ScopedWorkDir work;
    test::writeFile(work.path() / "demo" / "config.txt", kConfig);
    test::writeFile(work.path() / "demo" / "main.txt", "add blue Color 0 255 0 0\n");
    fs::copy_file(test::fontFile(), work.path() / "demo" / "police.pcx");
    const test::ProgramRun run =
        runProgram(work.path(), kRender + " --fps 10 --max-time 2 --out out demo");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("no endDemo; stopped after 2 seconds"), std::string::npos) << run.err;
    // The frame at the limit itself is still written: 0 to 2 s at 10 fps is frames 0 to 20.
    EXPECT_EQ(filesIn(work.path() / "out").size(), 21u);
}

// The shell's command -v succeeds only when it can find the name. The name goes into the line
// unquoted, so pass a plain word.
bool haveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(Render, VideoExportRoundTripsThroughFfprobe) {
    if (!haveProgram("ffmpeg") || !haveProgram("ffprobe")) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    test::ScopedWorkDir work;
    writeLooseDemo(work.path() / "demo");
    // A name the shell would split or expand: the encoder gets it as one argument.
    const std::string video = "my demo's $HOME video.mp4";
    // Inside the double quotes the backslash keeps the shell from expanding $HOME, and the
    // apostrophe and spaces need no escape. The program receives exactly the text in video.
    const test::ProgramRun run =
        runProgram(work.path(),
                   kRender + " --video \"my demo's \\$HOME video.mp4\" --fps 10 --size 48x32 demo");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::exists(work.path() / video)) << run.err;
    // With -count_frames ffprobe decodes the stream and counts what comes out, so nb_read_frames
    // does not rest on a number stored in the file.
    const test::ProgramRun probe = runProgram(
        work.path(),
        "ffprobe -v error -count_frames -show_entries "
        "stream=codec_type,codec_name,pix_fmt,width,height,nb_read_frames:format=duration "
        "-of default=noprint_wrappers=1 \"my demo's \\$HOME video.mp4\"");
    ASSERT_EQ(probe.status, 0) << probe.err;
    const std::string& info = probe.out;
    EXPECT_NE(info.find("codec_name=h264"), std::string::npos) << info;
    EXPECT_NE(info.find("pix_fmt=yuv420p"), std::string::npos) << info;
    EXPECT_NE(info.find("width=48\nheight=32"), std::string::npos) << info;
    // Frames 0 to 26 at 10 fps: the frame at 2.6 s reads endDemo.
    EXPECT_NE(info.find("nb_read_frames=27"), std::string::npos) << info;
    EXPECT_NE(info.find("codec_type=audio"), std::string::npos) << info;
    const std::size_t at = info.find("duration=");
    ASSERT_NE(at, std::string::npos) << info;
    // Skipping the 9 characters of "duration=" leaves the number, and stod stops at the line end.
    // The last frame is shown for its own 0.1 s, hence 27 * 0.1 = 2.7 s and not 2.6.
    EXPECT_NEAR(std::stod(info.substr(at + 9)), 2.7, 0.15) << info;
    // Only the video is left: the intermediate files are gone.
    EXPECT_EQ(names(filesIn(work.path())), (std::vector<std::string>{"demo", video}));
}

TEST(Render, VideoWithoutFfmpegSaysHowToInstallIt) {
    test::ScopedWorkDir work;
    writeLooseDemo(work.path() / "demo");
    // The narrowed PATH applies to the renderer alone: timeout and env are looked up before it
    // takes effect, and the program is given with its folder, which needs no lookup.
    const test::ProgramRun run =
        runProgram(work.path(), "env PATH=/nonexistent " + kRender + " --video v.mp4 demo");
    // A missing encoder counts as a refused command line, so the status is 2 and not 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("apt-get install ffmpeg"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(work.path() / "v.mp4"));
}

}  // namespace
}  // namespace halvane
