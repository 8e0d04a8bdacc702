/*
 * Exercises the shared log object through a real logfile.txt in a scoped work directory, and
 * checks dateText on its own. The tests that use the log share one instance, so each calls reset
 * before open instead of relying on the state an earlier test left.
 */
#include "base/LogStream.h"

#include <gtest/gtest.h>

#include <regex>

#include "TestSupport.h"
#include "base/Error.h"

namespace halvane {
namespace {

using test::readFile;
using test::ScopedWorkDir;

const std::string kDashes(60, '-');

TEST(LogStream, BannersFrameTheRunAndResetEmptiesThePreviousOne) {
    ScopedWorkDir dir;
    logstream& log = logstream::instance();
    for (int run = 0; run < 2; ++run) {
        log.reset();
        log.open();
        logLine("run ", run);
        log.close();
    }
    const std::string text = readFile("logfile.txt");
    const std::regex layout(
        "Opening log on [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n" +
        kDashes + "\nrun 1\n\nClosing log at [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d " +
        "\\d\\d:\\d\\d:\\d\\d \\d{4}\n" + kDashes + "\n");
    // regex_match must cover the whole text, so a leftover "run 0" line from the first pass would
    // make it fail.
    EXPECT_TRUE(std::regex_match(text, layout)) << text;
}

TEST(LogStream, ErrorBlockIsThreeFlushedLines) {
    ScopedWorkDir dir;
    logstream& log = logstream::instance();
    log.reset();
    log.open();
    logErrorBlock("Fatal: ", "thing", " was not found");
    // Flushed at once: readable before the log is closed.
    const std::string text = readFile("logfile.txt");
    EXPECT_NE(text.find(kDashes + "\nFatal: thing was not found\n" + kDashes + "\n"),
              std::string::npos);
    log.close();
}

TEST(LogStream, DateTextIsTwentyFourCharactersWithoutNewline) {
    const std::string date = dateText();
    // The layout "Www Mmm dd hh:mm:ss yyyy" gives 3+1+3+1+2+1+8+1+4 = 24.
    EXPECT_EQ(date.size(), 24u);
    EXPECT_EQ(date.find('\n'), std::string::npos);
}

TEST(LogStream, OpenFailsWhenTheFileCannotBeWritten) {
    ScopedWorkDir dir;
    logstream& log = logstream::instance();
    log.reset();
    // create_directory cannot replace a regular file of the same name, so one has to go first.
    std::filesystem::remove("logfile.txt");
    std::filesystem::create_directory("logfile.txt");  // a directory cannot be opened as a file
    try {
        log.open();
        FAIL() << "open succeeded";
    } catch (const error& e) {
        EXPECT_EQ(e.message(), "logstream: could not open file for writing");
    }
    EXPECT_FALSE(log.isOpen());
    logLine("dropped while closed");  // must not crash
}

}  // namespace
}  // namespace halvane
