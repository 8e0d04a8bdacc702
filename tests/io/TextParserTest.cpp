/*
 * Checks the script parser from opening a file, through stepping over lines and reading tokens or
 * numbers, to the errors it raises. Tests write small files into a scoped work directory, call
 * nextLine before reading from a line, and compare tokens, places or messages exactly. Those
 * concerned with logging also open the shared log stream, and close it before reading the log file
 * back. Error wording is part of what is pinned, so changing a message means changing it here as
 * well.
 */
#include "io/TextParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/Error.h"
#include "base/LogStream.h"
#include "io/DataFile.h"

namespace halvane {
namespace {

using test::readFile;
using test::ScopedWorkDir;
using test::writeFile;

// All tokens of every line, lines joined by '|'.
std::string tokensOf(const std::string& text) {
    // The file is replaced on each call and its name is relative, so the caller must hold a
    // ScopedWorkDir.
    writeFile("t.txt", text);
    TextParser parser("t.txt");
    std::string out;
    while (parser.nextLine()) {
        if (!out.empty()) {
            out += '|';
        }
        std::string line;
        // Has to stop before the end of the line or a '#', because readToken raises an error when
        // no token is left.
        while (parser.peekChar() != '\0' && parser.peekChar() != '#') {
            line += std::string(line.empty() ? "" : " ") + parser.readToken();
        }
        out += line;
    }
    return out;
}

// Lines without tokens must be skipped by nextLine itself. If the blank line in the carriage
// return case were returned, the result would be "x||y" instead of "x|y".
TEST(TextParser, TokenizesLinesCommentsAndBlanks) {
    ScopedWorkDir dir;
    struct Case {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"\n   \n# only a comment\n\t#x\n", ""},
        {"a b\nc", "a b|c"},                // last line without a line feed
        {"1.0 2.0 # remark\n", "1.0 2.0"},  // '#' where a token starts
        {"abc#def ghi\n", "abc def ghi"},   // '#' right after a token
        {"x\r\n\r\ny\r\n", "x|y"},          // carriage returns are blanks
        {"\v\fk\tl\n", "k l"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;
    }
}

TEST(TextParser, LongLineIsSplitAt255Characters) {
    ScopedWorkDir dir;
    // The 300 characters come back as two lines of 255 and 45, so a token that crosses the limit
    // is cut in two and no text is lost.
    writeFile("t.txt", std::string(300, 'x') + "\n");
    TextParser parser("t.txt");
    ASSERT_TRUE(parser.nextLine());
    EXPECT_EQ(std::string(parser.readToken()).size(), 255u);
    ASSERT_TRUE(parser.nextLine());
    EXPECT_EQ(std::string(parser.readToken()).size(), 45u);
    EXPECT_FALSE(parser.nextLine());
}

TEST(TextParser, NumbersConvertLikeTheScanfFormats) {
    ScopedWorkDir dir;
    // Conversion stops at the first character that doesn't fit: 12.7 read as an integer is 12, and
    // 3.5abc as a float is 3.5. An integer too large is held at the maximum, and a token with no
    // digits gives 0 without an error.
    writeFile("t.txt", "7 1e-2 12.7 -3 2 -0.5e1 3.5abc 99999999999 abc\n");
    TextParser parser("t.txt");
    ASSERT_TRUE(parser.nextLine());
    EXPECT_EQ(parser.readInt(), 7);
    EXPECT_FLOAT_EQ(parser.readFloat(), 0.01f);
    EXPECT_EQ(parser.readInt(), 12);
    EXPECT_EQ(parser.readInt(), -3);
    EXPECT_FLOAT_EQ(parser.readFloat(), 2.0f);
    EXPECT_FLOAT_EQ(parser.readFloat(), -5.0f);
    EXPECT_FLOAT_EQ(parser.readFloat(), 3.5f);
    EXPECT_EQ(parser.readInt(), 2147483647);
    EXPECT_EQ(parser.readInt(), 0);

    // Decimal numbers only: a hexadecimal float is its leading 0.
    writeFile("t.txt", "0x10 -0X1p3 0x\n");
    TextParser hex("t.txt");
    ASSERT_TRUE(hex.nextLine());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hex.readFloat(), 0.0f) << i;
    }
}

TEST(TextParser, TokenEqualsIsExactAndReadStringCopies) {
    ScopedWorkDir dir;
    writeFile("t.txt", "wait Wait\nnext\n");
    TextParser parser("t.txt");
    ASSERT_TRUE(parser.nextLine());
    // tokenEquals looks at the token read last, so the returned text can be ignored here.
    // readString then moves on to "Wait", which no longer matches because case counts.
    parser.readToken();
    EXPECT_TRUE(parser.tokenEquals("wait"));
    const std::string copy = parser.readString();
    EXPECT_FALSE(parser.tokenEquals("wait"));
    ASSERT_TRUE(parser.nextLine());
    EXPECT_EQ(copy, "Wait");  // the copy outlives the line buffer
}

TEST(TextParser, MissingTokenRaisesWithoutLogging) {
    ScopedWorkDir dir;
    logstream::instance().reset();
    logstream::instance().open();
    writeFile("t.txt", "one # two\n");
    TextParser parser("t.txt");
    ASSERT_TRUE(parser.nextLine());
    parser.readToken();
    // The '#' ends the line for the parser, so "two" is never a token and the second read has to
    // fail. FAIL is reached only if it doesn't.
    try {
        parser.readToken();
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.message(), "Fatal: Parser : there is no tokens lefts in the line");
    }
    logstream::instance().close();
    EXPECT_EQ(readFile("logfile.txt").find("Fatal"), std::string::npos);
}

TEST(TextParser, OpenFailureLogsTheFileAndRaises) {
    ScopedWorkDir dir;
    logstream::instance().reset();
    logstream::instance().open();
    // The constructor itself raises. The message leaves out the file name, which is found in the
    // log between two rows of 60 dashes.
    try {
        TextParser parser("missing.txt");
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.message(), "TextParser can not open file");
    }
    logstream::instance().close();
    const std::string dashes(60, '-');
    EXPECT_NE(readFile("logfile.txt")
                  .find(dashes + "\nFatal: Parser : open failure of missing.txt\n" + dashes + "\n"),
              std::string::npos);
}

TEST(TextParser, DataThatCannotBeReadFurtherIsAFailureNotAnEndlessScript) {
    ScopedWorkDir dir;
    // A folder opens as a file but every read of it fails.
    std::filesystem::create_directory("folder.txt");
    // An archive entry whose deflate data starts with a block of the reserved
    // type: decompression fails on the first read.
    std::string script;
    for (int i = 0; i < 500; ++i) {
        script += "line " + std::to_string(i * 7919) + "\n";
    }
    test::writeZip("damaged.zip", {{"main.txt", script}});
    std::string zip = readFile("damaged.zip");
    // A ZIP local header is 30 bytes, followed by the name and an extra field, whose lengths sit
    // at 26 and 28 with the low byte first. With the 8 letters of main.txt and no extra field, the
    // data starts at 38.
    const std::size_t data =
        30 + static_cast<unsigned char>(zip[26]) + (static_cast<unsigned char>(zip[27]) << 8) +
        static_cast<unsigned char>(zip[28]) + (static_cast<unsigned char>(zip[29]) << 8);
    // The low three bits of 0xFF say "last block" and type 3, the reserved one.
    zip[data] = static_cast<char>(0xFF);
    writeFile("damaged.zip", zip);

    const std::string dashes(60, '-');
    for (const char* archive : {"", "damaged.zip"}) {
        const std::string name = *archive ? "main.txt" : "folder.txt";
        if (*archive) {
            DataFile::setArchive(archive);
        }
        logstream::instance().reset();
        logstream::instance().open();
        try {
            TextParser parser(name);
            int lines = 0;
            // The cap ends the loop if a failed read were ever taken for more lines; the script
            // has only 500, so it can't be reached by good data.
            while (parser.nextLine() && lines < 1000) {
                ++lines;
            }
            ADD_FAILURE() << name << ": " << lines << " lines and no error";
        } catch (const error& e) {
            EXPECT_EQ(e.message(), "TextParser can not read file") << name;
        }
        logstream::instance().close();
        // The archive is set on DataFile as a whole, not on one parser, so it must be cleared
        // before later files are opened from disk.
        DataFile::clearArchive();
        EXPECT_NE(readFile("logfile.txt")
                      .find(dashes + "\nFatal: Parser : read failure of " + name + "\n" + dashes),
                  std::string::npos)
            << readFile("logfile.txt");
    }
}

TEST(TextParser, KnowsTheLineNumberAndTextOfItsLine) {
    ScopedWorkDir dir;
    // Skipped lines count; a byte-order mark before the first line is dropped;
    // both pieces of an over-long line keep its number.
    writeFile("s.txt", "\xEF\xBB\xBF# remark\n\n  add logo Layer32bpp logo.pcx \r\n" +
                           std::string(300, 'x') + "\nwait 2\n");
    TextParser parser("s.txt");
    std::vector<std::string> places;
    while (parser.nextLine()) {
        // Cutting at 40 characters keeps the long line short: "s.txt:4: " takes 9 and leaves 31 of
        // the x's. The logo line is 37 long and stays whole, which shows that blanks and the
        // carriage return around it are trimmed.
        places.push_back(parser.place().substr(0, 40));
        parser.readToken();
    }
    EXPECT_EQ(places,
              (std::vector<std::string>{"s.txt:3: add logo Layer32bpp logo.pcx",
                                        "s.txt:4: " + std::string(31, 'x'),
                                        "s.txt:4: " + std::string(31, 'x'), "s.txt:5: wait 2"}));

    // The literal is split because a hex escape takes every hex digit that follows, and the "e" of
    // endDemo would be read as part of \xBF.
    writeFile("bom.txt",
              "\xEF\xBB\xBF"
              "endDemo\n");
    TextParser bom("bom.txt");
    ASSERT_TRUE(bom.nextLine());
    EXPECT_STREQ(bom.readToken(), "endDemo");
}

TEST(TextParser, MissingTokenErrorNamesTheLine) {
    ScopedWorkDir dir;
    writeFile("m.txt", "\nwait\n");
    TextParser parser("m.txt");
    ASSERT_TRUE(parser.nextLine());
    parser.readToken();
    try {
        parser.readFloat();
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.message(), TextParser::kNoTokensLeft);
        EXPECT_EQ(e.notes(), std::vector<std::string>{"at m.txt:2: wait"});
    }
}

}  // namespace
}  // namespace halvane
