/*
 * Checks the conversions from keyword to number, both for the values they return and for the text
 * they log. The first test compares returned values only. The second passes each call through
 * logOf, which gives back just the log text that call added, and compares it with a message built
 * by the block lambda. The log is one shared instance, so logOf resets, opens and closes it around
 * each conversion.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "base/LogStream.h"
#include "io/TextParser.h"

namespace halvane {
namespace {

using test::readFile;
using test::ScopedWorkDir;

// Runs a conversion and returns the log text it wrote.
template <typename F>
std::string logOf(F convert) {
    // Declared first, so the directory is cleaned up last, after the log has been closed below.
    ScopedWorkDir dir;
    logstream::instance().reset();
    logstream::instance().open();
    // Whatever opening the log already wrote is measured here and cut off at the end, so callers
    // compare only the conversion's own text.
    std::string before = readFile("logfile.txt");
    convert();
    // Read while the log is still open, so the comparison also needs the text to have reached the
    // file by then.
    std::string after = readFile("logfile.txt");
    logstream::instance().close();
    return after.substr(before.size());
}

TEST(Conversions, KnownKeywordsAndNumbers) {
    struct Case {
        const char* token;
        int value;
    } rendu[] = {{"off", 0},     {"glenz25", 8}, {"glenz50", 16},  {"glenz75", 24},
                 {"normal", 32}, {"add", 33},    {"addnosat", 35}, {"sub", 34},
                 {"12", 12},     {"0", 0},       {"35", 35}};
    for (const Case& c : rendu) {
        EXPECT_EQ(token2rendu(c.token), c.value) << c.token;
    }
    EXPECT_EQ(token2interpolation("square"), 0);
    EXPECT_EQ(token2interpolation("linear"), 1);
    EXPECT_EQ(token2interpolation("spline"), 2);
    EXPECT_EQ(token2interpolation("cosinus"), 3);
    const char* materials[] = {"texture32bpp", "textureAnysize32bpp", "texture8bpp", "gouraud8bpp",
                               "flatColor",    "flatPattern",         "gouraud32bpp"};
    // The array index is the expected id, so the order of the names matters. Id 7 is left out, and
    // 8 is checked on its own below.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(token2materialId(materials[i]), i);
    }
    EXPECT_EQ(token2materialId("dualTexture8bpp"), 8);
    EXPECT_TRUE(token2bool("true"));
    EXPECT_FALSE(token2bool("false"));
}

TEST(Conversions, UnknownKeywordsLogABlockAndGiveTheDefault) {
    const std::string dashes(60, '-');
    // The block, then one warning line that says what is used instead.
    auto block = [&](const std::string& message, const std::string& warning) {
        return dashes + "\n" + message + "\n" + dashes + "\nWarning: " + warning + "\n";
    };
    const std::string modes =
        " (normal is used; modes: off glenz25 glenz50 glenz75 normal add "
        "addnosat sub 0-35)";
    // No conversion here defaults to -1, so a value that was never assigned fails the check.
    int value = -1;
    EXPECT_EQ(logOf([&] { value = token2rendu("Normal"); }),
              block("token2rendu : Render type not supported : Normal",
                    "unknown render mode Normal" + modes));
    EXPECT_EQ(value, 32);
    // 36 is the first number past the accepted range 0-35, and it gets the same default as an
    // unknown word.
    EXPECT_EQ(
        logOf([&] { value = token2rendu("36"); }),
        block("token2rendu : Render type not supported : 36", "unknown render mode 36" + modes));
    EXPECT_EQ(value, 32);
    EXPECT_EQ(logOf([&] { value = token2interpolation("Linear"); }),
              block("token2interpolation : Interpolation type not supported : Linear",
                    "unknown interpolation Linear (linear is used; kinds: square linear spline "
                    "cosinus)"));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(logOf([&] { value = token2materialId("gouraud"); }),
              block("token2materialId : type not supported : gouraud",
                    "unknown material type gouraud (flatColor is used)"));
    EXPECT_EQ(value, 4);
    // Starts as true so that the false checked below can only come from the conversion.
    bool flag = true;
    EXPECT_EQ(logOf([&] { flag = token2bool("yes"); }),
              block("token2bool : keyword must be true or false : yes",
                    "not true or false: yes (false is used)"));
    EXPECT_FALSE(flag);
}

}  // namespace
}  // namespace halvane
