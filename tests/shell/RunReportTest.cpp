/*
 * Feeds hand-built run logs to errorLines and warningLines and compares the lines that come back.
 * The error logs are put together from the same pieces, a banner, lines of 60 dashes and a closing
 * stamp, so the cases differ only in what lies between. A failing block counts as part of the
 * error when nothing but a blank line parts it from the exception's own dashes.
 */
#include "shell/RunReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane {
namespace {

const std::string kDashes(60, '-');

// Starts with a newline, so a blank line parts the last note from the stamp, which must not turn
// up among the error lines.
std::string closing() {
    return "\nClosing log at Fri Dec 18 23:00:00 2026\n" + kDashes + "\n";
}

TEST(RunReport, ErrorLinesAreTheFailingBlockTheExceptionAndItsNotes) {
    struct Case {
        const char* what;
        std::string log;
        std::vector<std::string> lines;
    };
    const std::string banner = "Opening log on Fri Dec 18 23:00:00 2026\n" + kDashes + "\n";
    const std::vector<Case> cases = {
        {"block, exception, notes",
         banner + "1 - Key [x] - Id [Color]\n" + kDashes + "\nFatal: ball was not found\n" +
             kDashes + "\n\n" + kDashes +
             "\nexeption : Repository::aquire failure\nat main.txt:3: copyLayer32bpp screen "
             "ball\n" +
             closing(),
         {"Fatal: ball was not found", "exeption : Repository::aquire failure",
          "at main.txt:3: copyLayer32bpp screen ball"}},
        // A recoverable block further up, followed by its warning line, is
        // not part of the error.
        {"no block of its own",
         banner + kDashes + "\ntoken2rendu : Render type not supported : Normal\n" + kDashes +
             "\nWarning: main.txt:2: unknown render mode Normal\n\n" + kDashes +
             "\nexeption : Fatal: Parser : there is no tokens lefts in the line\nat main.txt:4: "
             "wait\n" +
             closing(),
         {"exeption : Fatal: Parser : there is no tokens lefts in the line",
          "at main.txt:4: wait"}},
        {"a clean run", banner + "Repository::add screen\n" + closing(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorLines(c.log), c.lines) << c.what;
    }
}

TEST(RunReport, WarningLinesInOrder) {
    // The last line holds the word further in and must be left out: only a line that starts with
    // it counts.
    const std::string log = "a\nWarning: main.txt:2: one\nWarning: two\nnot a Warning: line\n";
    EXPECT_EQ(warningLines(log),
              (std::vector<std::string>{"Warning: main.txt:2: one", "Warning: two"}));
}

}  // namespace
}  // namespace halvane
