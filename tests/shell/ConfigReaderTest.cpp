/*
 * Feeds small configuration texts to readConfig and compares the resulting PlayerConfig, the error
 * message and the log. readWithLog does the common part: it writes the text to config.txt, reads
 * it with a newly reset log open, and hands back what was logged. Good texts must leave no error
 * and fill each compared field, while bad ones must give the same explanation in the error and in
 * the log.
 */
#include "shell/ConfigReader.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/Error.h"
#include "base/LogStream.h"

namespace halvane {
namespace {

// Reads `text` as config.txt with the log open; returns the log text and
// stores the error message, if any.
std::string readWithLog(const std::string& text, PlayerConfig& config, std::string& failure) {
    test::writeFile("config.txt", text);
    logstream& log = logstream::instance();
    log.reset();
    log.open();
    try {
        readConfig("config.txt", config);
    } catch (const error& e) {
        // Written on an error only, so the caller has to pass an empty string for success to be
        // recognisable. Catching here also lets the log be closed before its file is read back.
        failure = e.message();
    }
    log.close();
    return test::readFile("logfile.txt");
}

TEST(ConfigReader, ValuesAndOptions) {
    struct Case {
        const char* name;
        std::string text;
        PlayerConfig expected;
    };
    // The six numbers stand in this order in the file, one to a line. The other two expectations
    // are copies of this one, made once it is filled, and differ in the options only.
    PlayerConfig plain;
    plain.hardwareWidth = 320;
    plain.hardwareHeight = 240;
    plain.windowHeight = 200;
    plain.windowTop = 20;
    plain.slotCount64K = 32;
    plain.screenSlotCount = 8;
    PlayerConfig all = plain;
    all.showCounters = all.noSound = all.lowQuality = all.useArchive = true;
    all.archiveName = "data/Demo.zip";
    PlayerConfig lastArchive = plain;
    lastArchive.useArchive = true;
    lastArchive.archiveName = "second.zip";

    // Blank lines and # comments do not count as value lines, and words after a value are ignored,
    // as in "320 width". Option keywords must match in case: "counters" and "NoSound" change
    // nothing and raise no error.
    const std::vector<Case> cases = {
        {"six values, no options", "320\n240\n200\n20\n32\n8\n", plain},
        {"comments, blank lines and trailing words",
         "# display\n320 width\n\n240 height\n200\n20 # top\n32\n8 slots\n", plain},
        {"every option",
         "320\n240\n200\n20\n32\n8\nCOUNTERS\nNOSOUND now\nLOWQUALITY\nARCHIVE data/Demo.zip x\n",
         all},
        {"unknown and wrong-case keywords are ignored",
         "320\n240\n200\n20\n32\n8\ncounters\nFULLSCREEN\nNoSound\n", plain},
        {"a repeated ARCHIVE keeps the last name",
         "320\n240\n200\n20\n32\n8\nARCHIVE first.zip\nARCHIVE second.zip\n", lastArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedWorkDir dir;
        // A new config for each case, so that an option set by one text cannot show up in the
        // next.
        PlayerConfig config;
        std::string failure;
        const std::string log = readWithLog(c.text, config, failure);
        EXPECT_EQ(failure, "");
        EXPECT_EQ(config.hardwareWidth, c.expected.hardwareWidth);
        EXPECT_EQ(config.hardwareHeight, c.expected.hardwareHeight);
        EXPECT_EQ(config.windowHeight, c.expected.windowHeight);
        EXPECT_EQ(config.windowTop, c.expected.windowTop);
        EXPECT_EQ(config.slotCount64K, c.expected.slotCount64K);
        EXPECT_EQ(config.screenSlotCount, c.expected.screenSlotCount);
        EXPECT_EQ(config.showCounters, c.expected.showCounters);
        EXPECT_EQ(config.noSound, c.expected.noSound);
        EXPECT_EQ(config.lowQuality, c.expected.lowQuality);
        EXPECT_EQ(config.useArchive, c.expected.useArchive);
        EXPECT_EQ(config.archiveName, c.expected.archiveName);
        // One expected text serves all cases because they share the width 320, the height 240 and
        // the window height 200.
        EXPECT_NE(log.find("\nHardware resolution : 320 * 240\nWindow height : 200\n"),
                  std::string::npos)
            << log;
    }
}

TEST(ConfigReader, BadConfigurationsAreLoggedNamingTheFileAndRaise) {
    struct Case {
        const char* text;
        const char* logged;  // in the log's error block and in the error message
    };
    const Case cases[] = {
        {"320\n240\n200\n20\n32\n", "config.txt : missing value line 6 (screenSlotCount)"},
        {"320\n", "config.txt : missing value line 2 (hardwareHeight)"},
        {"", "config.txt : missing value line 1 (hardwareWidth)"},
        {"320\n240\n200\n20\n32\n8\nARCHIVE\n", "config.txt : ARCHIVE has no archive name"},
        {"320\n240\n200\n20\n32\n8\nARCHIVE # none\n", "config.txt : ARCHIVE has no archive name"},
        {"0\n240\n200\n20\n32\n8\n", "hardware resolution 0 * 240 is outside 1..8192"},
        {"320\n-5\n200\n20\n32\n8\n", "hardware resolution 320 * -5"},
        {"320\n240\n200\n41\n32\n8\n",
         "window rows 41 to 241 do not fit in the display height 240"},
        {"320\n240\n200\n-1\n32\n8\n", "window rows -1 to 199"},
        {"320\n240\n-200\n20\n32\n8\n", "window rows 20 to -180"},
        {"320\n240\n200\n20\n-1\n8\n", "slotCount64K -1 is outside 0..16384"},
        {"320\n240\n200\n20\n100000\n8\n", "slotCount64K 100000"},
        {"320\n240\n200\n20\n32\n-3\n", "screenSlotCount -3"},
        {"8192\n8192\n8192\n0\n32\n20\n", "screenSlotCount 20 asks for more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::ScopedWorkDir dir;
        PlayerConfig config;
        std::string failure;
        const std::string log = readWithLog(c.text, config, failure);
        // Searched for as a part of the text, so a case may give just the start of its message,
        // such as "slotCount64K 100000".
        EXPECT_NE(failure.find(c.logged), std::string::npos) << failure;
        EXPECT_NE(log.find(std::string(60, '-') + "\nFatal: ConfigReader::readConfig : "),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

TEST(ConfigReader, MissingFileIsReportedByTheParser) {
    test::ScopedWorkDir dir;
    logstream& log = logstream::instance();
    log.reset();
    log.open();
    // Nothing was written to the new directory, so opening config.txt fails before a value can be
    // read. The log is still closed by hand afterwards, as EXPECT_THROW catches the error.
    EXPECT_THROW(readConfig("config.txt", playerConfig), error);
    log.close();
    EXPECT_NE(test::readFile("logfile.txt").find("Fatal: Parser : open failure of config.txt"),
              std::string::npos);
}

}  // namespace
}  // namespace halvane
