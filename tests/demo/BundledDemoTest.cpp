// The bundled demo plays from start to end without an error, lasts between
// 45 and 90 seconds, gives the same frames on every run, and gives the same
// frames again when packed into one archive.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 5;
// Frames spread over every section, the one at 45 s, and one past 90 s,
// which must not exist.
const std::vector<int> kCaptured = {3, 20, 60, 100, 140, 180, 210, 225, 280, 300, 455};

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Renders the demo folder `demo` into `out` and returns the exit status.
int render(const fs::path& demo, const fs::path& out) {
    std::string capture;
    for (int k : kCaptured) {
        capture += (capture.empty() ? "" : ",") + std::to_string(k);
    }
    return run(quoted(test::binaryDir() / "bin" / "halvane-render") + " --fps " +
               std::to_string(kFps) + " --capture " + capture + " --out " + quoted(out) + " " +
               quoted(demo) + " >/dev/null 2>&1");
}

std::string frameName(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", k);
    return name;
}

TEST(BundledDemo, PlaysCleanlyAndIdenticallyLooseAndPacked) {
    test::ScopedWorkDir dir;
    const fs::path assembled = test::binaryDir() / "demo";
    fs::copy(assembled, dir.path() / "loose", fs::copy_options::recursive);
    fs::remove(dir.path() / "loose" / "logfile.txt");

    ASSERT_EQ(render(dir.path() / "loose", dir.path() / "first"), 0);
    const std::string log = test::readFile(dir.path() / "loose" / "logfile.txt");
    EXPECT_EQ(log.find("exeption"), std::string::npos) << log;
    // The only lines of dashes are those of the opening and closing banners.
    std::size_t dashLines = 0;
    for (std::size_t at = 0; (at = log.find(std::string(60, '-') + "\n", at)) != std::string::npos;
         at += 61) {
        ++dashLines;
    }
    EXPECT_EQ(dashLines, 2u) << log;
    EXPECT_TRUE(fs::exists(dir.path() / "first" / frameName(45 * kFps)));
    EXPECT_FALSE(fs::exists(dir.path() / "first" / frameName(91 * kFps)));

    ASSERT_EQ(render(dir.path() / "loose", dir.path() / "second"), 0);

    // The archive form: everything but config.txt in one zip. The sound
    // library opens music files itself, from disk, so the song stays beside it.
    fs::create_directory(dir.path() / "packed");
    fs::copy_file(assembled / "halvane.mod", dir.path() / "packed" / "halvane.mod");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : fs::directory_iterator(assembled)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "config.txt" && name != "logfile.txt") {
            entries.emplace_back(name, test::readFile(entry.path()));
        }
    }
    test::writeZip(dir.path() / "packed" / "demo.zip", entries);
    test::writeFile(dir.path() / "packed" / "config.txt",
                    test::readFile(assembled / "config.txt") + "ARCHIVE demo.zip\n");
    ASSERT_EQ(render(dir.path() / "packed", dir.path() / "third"), 0);

    for (int k : kCaptured) {
        if (k >= 91 * kFps) {
            continue;
        }
        SCOPED_TRACE(frameName(k));
        const std::string first = test::readFile(dir.path() / "first" / frameName(k));
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == test::readFile(dir.path() / "second" / frameName(k)));
        EXPECT_TRUE(first == test::readFile(dir.path() / "third" / frameName(k)));
    }
}

}  // namespace
}  // namespace halvane
