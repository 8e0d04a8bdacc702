#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "SoundTestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;

// A demo that starts the generated song at 1 s (timeOffset 1: the clock goes
// on without a jump) and ends at 3 s, rendered offline at 25 fps with its
// soundtrack.
struct RenderedDemo {
    int status = -1;
    std::string log;
    std::string wav;
};

RenderedDemo renderDemo(const fs::path& dir, bool noSound) {
    const fs::path demo = dir / "demo";
    test::writeFile(demo / "config.txt",
                    std::string("64\n48\n48\n0\n16\n4\n") + (noSound ? "NOSOUND\n" : ""));
    test::writeFile(demo / "main.txt",
                    "wait 1\n"
                    "playModule " +
                        test::fixture("halvane.mod").string() +
                        " 0 1\n"
                        "1 100 0 1 0\n"
                        "wait 3\n"
                        "endDemo\n");
    fs::copy_file(test::fixture("police.pcx"), demo / "police.pcx",
                  fs::copy_options::overwrite_existing);
    const fs::path wav = dir / "out.wav";
    const std::string command = "cd '" + dir.string() + "' && timeout 120 '" +
                                (test::binaryDir() / "bin" / "halvane-render").string() +
                                "' --fps 25 --audio '" + wav.string() + "' demo >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    RenderedDemo result;
    result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.log = test::readFile(demo / "logfile.txt");
    result.wav = test::readFile(wav);
    return result;
}

std::vector<std::int16_t> samples(const std::string& wav, double from, double to) {
    const std::size_t first = 44 + static_cast<std::size_t>(from * 44100) * 4;
    const std::size_t last = std::min(wav.size(), 44 + static_cast<std::size_t>(to * 44100) * 4);
    std::vector<std::int16_t> out(last > first ? (last - first) / 2 : 0);
    std::memcpy(out.data(), wav.data() + first, out.size() * 2);
    return out;
}

TEST(RenderAudio, TheRendererWritesTheSoundtrackInStepWithTheTimeline) {
    if (!fs::exists(test::binaryDir() / "bin" / "halvane-render") ||
        !fs::exists(test::fixture("police.pcx"))) {
        GTEST_SKIP() << "the offline renderer is not built";
    }
    test::ScopedWorkDir work;
    const RenderedDemo withSound = renderDemo(work.path() / "a", false);
    ASSERT_EQ(withSound.status, 0) << withSound.log;
    const std::string song = test::fixture("halvane.mod").string();
    EXPECT_NE(withSound.log.find("loading of " + song + "\nplaying of " + song + "\n"),
              std::string::npos)
        << withSound.log;
    // Audio up to the time of the last frame: whole frames of 1/25 s, a
    // little past the end at 3 s.
    ASSERT_GT(withSound.wav.size(), 44u);
    const std::size_t frames = (withSound.wav.size() - 44) / 4;
    EXPECT_EQ(frames % 1764, 0u) << frames;
    EXPECT_GE(frames, 3u * 44100);
    EXPECT_LE(frames, 3u * 44100 + 4 * 1764);
    EXPECT_EQ(test::rms(samples(withSound.wav, 0.0, 1.0)), 0.0);
    EXPECT_GT(test::rms(samples(withSound.wav, 1.0, 3.0)), 500.0);

    const RenderedDemo again = renderDemo(work.path() / "b", false);
    EXPECT_EQ(again.wav, withSound.wav);

    // NOSOUND: the same timeline on the timer, a silent soundtrack of the
    // same length, and the sound library left alone.
    const RenderedDemo silent = renderDemo(work.path() / "c", true);
    ASSERT_EQ(silent.status, 0) << silent.log;
    EXPECT_EQ(silent.wav.size(), withSound.wav.size());
    EXPECT_EQ(test::rms(samples(silent.wav, 0.0, 4.0)), 0.0);
    EXPECT_EQ(silent.log.find("loading of"), std::string::npos);
}

}  // namespace
}  // namespace halvane
