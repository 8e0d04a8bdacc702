/*
 * Writes a small demo into a temporary folder, runs pack::checkDemo on it and compares the report
 * with what the scripts are known to name. The first test also packs the used files and reads the
 * entry names back from the archive. The paths are relative, so each test creates its
 * ScopedWorkDir before calling writeDemo.
 */
#include <gtest/gtest.h>
#include <unzip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PackCheck.h"
#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;

// A demo whose composite names one file in the wrong case and whose folder
// holds a file nothing reads.
void writeDemo(const std::string& partExtra) {
    test::writeFile("config.txt", "32\n24\n24\n0\n16\n4\nNOSOUND\n");
    test::writeFile("main.txt",
                    "add blue Color 0 255 0 0\n"
                    "fillColor32bpp screen blue constInt 32\n"
                    "0 2 0 1 0\n"
                    "composite sub/part.txt\n"
                    "0.5 2 0 1 1\n"
                    "wait 1\n"
                    "endDemo\n");
    // The script asks for sub/Level.TXT while the file below is sub/level.txt. partExtra ends up
    // in this nested script, not in main.txt.
    test::writeFile("sub/part.txt", "add level KeytrackInt sub/Level.TXT\n" + partExtra);
    test::writeFile("sub/level.txt", "linear 2 1.0\n1 0\n31 4\n");
    test::writeFile("notes.txt", "never read\n");
    // No script here names this picture, yet the first test expects it among the used files.
    fs::copy_file(test::binaryDir() / "fixtures" / "police.pcx", "police.pcx");
}

// Returns no names if the archive cannot be opened, so the caller's comparison fails instead of
// crashing.
std::vector<std::string> archiveEntries(const std::string& archive) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(archive.c_str());
    if (zip == nullptr) {
        return names;
    }
    // Names come in the archive's own order, so comparing the result checks the order as well as
    // the set.
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[256];
        unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        names.push_back(name);
    }
    unzClose(zip);
    return names;
}

TEST(PackCheck, FindsWrongCaseAndUnusedFilesAndPacksWhatTheRunUsed) {
    test::ScopedWorkDir work;
    writeDemo("");
    const pack::PackReport report = pack::checkDemo(25.0, {});
    // Wrong case and unused files are reported without failing the check; a missing file does fail
    // it, as the next test shows.
    EXPECT_TRUE(report.ok()) << report.failure;
    EXPECT_EQ(report.wrongCase, std::vector<std::string>{"sub/Level.TXT -> sub/level.txt"});
    EXPECT_EQ(report.unused, std::vector<std::string>{"notes.txt"});
    // The used list holds the name on disk, sub/level.txt, not the spelling in the script.
    EXPECT_EQ(report.used, (std::vector<std::string>{"config.txt", "main.txt", "police.pcx",
                                                     "sub/level.txt", "sub/part.txt"}));

    // Asserted, because reading the entries back makes sense only once the archive is written.
    ASSERT_EQ(pack::writeArchive("demo.zip", report.used), "");
    EXPECT_EQ(archiveEntries("demo.zip"),
              (std::vector<std::string>{"config.txt", "main.txt", "police.pcx", "sub/level.txt",
                                        "sub/part.txt"}));
}

TEST(PackCheck, AMissingFileFailsTheCheck) {
    test::ScopedWorkDir work;
    // The missing picture is named only inside the composite, so finding it shows that nested
    // scripts are checked too.
    writeDemo("add gone Layer32bpp sub/gone.pcx\n");
    const pack::PackReport report = pack::checkDemo(25.0, {});
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.missing, std::vector<std::string>{"sub/gone.pcx"});
    EXPECT_FALSE(report.failure.empty());
}

}  // namespace
}  // namespace halvane
