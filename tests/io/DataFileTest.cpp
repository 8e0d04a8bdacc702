/*
 * Checks DataFile on loose files and on zip archive entries, and archiveProblem on whole archive
 * files. The parameterised fixture writes the same two files either to disk or into a zip, so each
 * TEST_P body runs unchanged in both modes. The archive choice is static state shared by all
 * DataFile objects: a test sets it before opening and clears it at the end, so that the next test
 * starts in plain mode. The last test builds bare directory records by hand to try the limits of
 * the search for them.
 */
#include "io/DataFile.h"

#include <gtest/gtest.h>

#include "io/ArchiveCheck.h"

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace halvane {
namespace {

using test::ScopedWorkDir;
using test::writeFile;
using test::writeZip;

// Byte i is i % 251, so a byte read back tells its offset. Because 251 does not divide 256, a read
// that is wrong by 256 bytes gives another value: offset 256 holds 5, not 0.
std::string numbered(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>(i % 251));
    }
    return bytes;
}

// Runs each test in plain mode and in archive mode over the same files.
class DataFileModes : public ::testing::TestWithParam<bool> {
protected:
    // The fixture's members are constructed before SetUp runs, so dir_ is already in place when
    // the relative file names are written.
    void SetUp() override {
        files_ = {{"main.txt", "ab\r\ncd"}, {"data.bin", numbered(1000)}};
        if (GetParam()) {
            writeZip("demo.zip", files_);
            DataFile::setArchive("demo.zip");
        } else {
            for (const auto& [name, bytes] : files_) {
                writeFile(name, bytes);
            }
        }
    }
    // Runs before dir_ is destroyed, and also after a failed ASSERT in the test body.
    void TearDown() override { DataFile::clearArchive(); }

    ScopedWorkDir dir_;
    std::vector<std::pair<std::string, std::string>> files_;
};

TEST_P(DataFileModes, ReadLineKeepsCarriageReturnAndDropsLineFeed) {
    DataFile file;
    ASSERT_TRUE(file.open("main.txt"));
    char line[64];
    // The count covers the characters stored, without the terminator: 'a', 'b' and the carriage
    // return make 3.
    EXPECT_EQ(file.readLine(line, sizeof line), 3u);
    EXPECT_STREQ(line, "ab\r");
    EXPECT_EQ(file.readLine(line, sizeof line), 2u);
    EXPECT_STREQ(line, "cd");
    // A return of 0 is the end of the data here. An empty line could look the same by count, which
    // is why eof is checked as well.
    EXPECT_EQ(file.readLine(line, sizeof line), 0u);
    EXPECT_TRUE(file.eof());
}

TEST_P(DataFileModes, SizeAndSeekKeepThePosition) {
    DataFile file;
    ASSERT_TRUE(file.open("data.bin"));
    unsigned char head[10];
    ASSERT_EQ(file.read(head, 1, 10), 10u);
    // Asked for in mid-file on purpose: ten bytes are consumed, and the next read must still give
    // byte 10, so size() may not leave the position moved.
    EXPECT_EQ(file.size(), 1000);
    unsigned char next = 0;
    ASSERT_EQ(file.read(&next, 1, 1), 1u);
    EXPECT_EQ(next, 10);

    // Forward, then backwards (inside an archive: a reopen), then relative.
    file.seek(500, 0);
    ASSERT_EQ(file.read(&next, 1, 1), 1u);
    // 500 % 251 is 249.
    EXPECT_EQ(next, 500 % 251);
    file.seek(0, 0);
    ASSERT_EQ(file.read(&next, 1, 1), 1u);
    EXPECT_EQ(next, 0);
    // An origin of 1 counts from the current position. One byte was read after the seek to 0, so
    // the position is 1, and 1 + 99 = 100.
    file.seek(99, 1);
    ASSERT_EQ(file.read(&next, 1, 1), 1u);
    EXPECT_EQ(next, 100);

    // Item reads count complete items only.
    file.seek(990, 0);
    unsigned char items[32];
    // Ten bytes remain from offset 990. They hold two whole items of 4 bytes, and the 2 bytes left
    // over are not counted.
    EXPECT_EQ(file.read(items, 4, 8), 2u);
}

TEST_P(DataFileModes, MissingFileDoesNotOpen) {
    DataFile file;
    EXPECT_FALSE(file.open("nothing.txt"));
    EXPECT_FALSE(file.isOpen());
    char line[8];
    EXPECT_EQ(file.readLine(line, sizeof line), 0u);
}

// The parameter is true for archive mode, matching the branch in SetUp, and the name function puts
// the mode into the test's name.
INSTANTIATE_TEST_SUITE_P(PlainAndArchive, DataFileModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "archive" : "plain"; });

TEST(DataFileArchive, LooksEntriesUpIgnoringCaseAndNeverFallsBackToDisk) {
    ScopedWorkDir dir;
    writeZip("demo.zip", {{"main.txt", "x"}});
    writeFile("loose.txt", "only on disk");
    DataFile::setArchive("demo.zip");
    DataFile upper;
    EXPECT_TRUE(upper.open("MAIN.TXT"));
    DataFile loose;
    // The file exists on disk, but while an archive is set only its entries are looked up.
    EXPECT_FALSE(loose.open("loose.txt"));
    DataFile::clearArchive();
}

TEST(DataFileArchive, ReadLineStopsAtCapacity) {
    ScopedWorkDir dir;
    writeZip("demo.zip", {{"line.txt", "abcdef\n"}});
    DataFile::setArchive("demo.zip");
    DataFile file;
    ASSERT_TRUE(file.open("line.txt"));
    char line[4];
    // A capacity of 4 leaves room for three characters and the terminator. The rest of the line is
    // not lost: the next call goes on at 'd'.
    EXPECT_EQ(file.readLine(line, sizeof line), 3u);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(file.readLine(line, sizeof line), 3u);
    EXPECT_STREQ(line, "def");
    DataFile::clearArchive();
}

TEST(DataFileArchive, ThirtyThirdEntryFailsWithoutDisturbingTheOthers) {
    ScopedWorkDir dir;
    writeZip("demo.zip", {{"a.txt", "payload"}});
    DataFile::setArchive("demo.zip");
    std::vector<std::unique_ptr<DataFile>> open;
    // Takes up every slot. The objects stay in the vector because a slot is held for as long as
    // its file is open.
    for (int i = 0; i < DataFile::kMaxOpenEntries; ++i) {
        open.push_back(std::make_unique<DataFile>());
        ASSERT_TRUE(open.back()->open("a.txt")) << i;
    }
    DataFile extra;
    EXPECT_FALSE(extra.open("a.txt"));
    char text[8] = {};
    // The first file is read only after the failed open, which shows that the refusal left its
    // state intact. The zeroed eighth byte of text ends the string.
    EXPECT_EQ(open.front()->read(text, 1, 7), 7u);
    EXPECT_STREQ(text, "payload");
    // A closed slot can be used again.
    open.pop_back();
    EXPECT_TRUE(extra.open("a.txt"));
    DataFile::clearArchive();
}

TEST(DataFileArchive, CorruptOrMissingArchiveOpensNothing) {
    ScopedWorkDir dir;
    writeFile("broken.zip", "PK\x03\x04 this is not a zip");
    for (const char* name : {"broken.zip", "absent.zip"}) {
        DataFile::setArchive(name);
        DataFile file;
        EXPECT_FALSE(file.open("main.txt")) << name;
    }
    DataFile::clearArchive();
}

// The end-of-directory record of an archive without entries, whose comment
// field says `commentBytes`.
std::string endRecord(int commentBytes) {
    // The explicit length keeps this to the four signature bytes. With 16 zero bytes and the
    // 2-byte comment length, the record is 22 bytes long.
    std::string record("PK\x05\x06", 4);
    record.append(16, '\0');
    // The low byte comes first: 3 becomes 03 00, and 65535 becomes FF FF.
    record.push_back(static_cast<char>(commentBytes & 0xFF));
    record.push_back(static_cast<char>(commentBytes >> 8));
    return record;
}

TEST(ArchiveCheck, FindsTheEndRecordAnywhereItCanBe) {
    ScopedWorkDir dir;
    writeZip("real.zip", {{"main.txt", "endDemo\n"}});
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem;
    };
    // The record is 22 bytes and its comment at most 65535, so it can start no more than 65557
    // bytes before the end of the file. The case that is one byte too far puts it 65558 bytes
    // before the end.
    const Case cases[] = {
        // The record is the whole file: found at the first byte searched.
        {"empty archive of 22 bytes", endRecord(0), ""},
        // The longest comment puts the record at the first byte searched too.
        {"comment of 65535 bytes", endRecord(65535) + std::string(65535, 'c'), ""},
        {"comment and data before the record", numbered(5000) + endRecord(3) + "abc", ""},
        {"record one byte too far from the end", endRecord(0) + std::string(65536, 'c'),
         "is not a zip archive (no directory record)"},
        {"21 bytes", endRecord(0).substr(0, 21), "is not a zip archive (too short)"},
        {"no record", std::string(300, 'x'), "is not a zip archive (no directory record)"},
    };
    for (const Case& c : cases) {
        writeFile("case.zip", c.bytes);
        EXPECT_EQ(archiveProblem("case.zip"), c.problem) << c.what;
    }
    EXPECT_EQ(archiveProblem("real.zip"), "");
    EXPECT_EQ(archiveProblem("absent.zip"), "cannot be opened");
}

}  // namespace
}  // namespace halvane
