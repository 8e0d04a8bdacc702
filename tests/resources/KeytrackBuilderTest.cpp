/*
 * Small text files are turned into tracks by buildKeytrack, and the keys, the interpolation and
 * the log text are compared. A header line gives the interpolation, the key count and a time
 * scale; each key line then gives its values followed by a time, which is multiplied by the scale.
 * Harmless oddities still give a track and leave a message in the log, while unusable files raise
 * an error that names the file and the reason.
 */
#include "resources/KeytrackBuilder.h"

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "TestSupport.h"
#include "base/Error.h"

namespace halvane {
namespace {

using test::writeFile;

class KeytrackBuilderTest : public test::ResourceFixture {};

TEST_F(KeytrackBuilderTest, ReadsEveryValueKindWithTheTimeScale) {
    // The comment line, the blank line and the words after the time are all skipped without a
    // message. The second time is 20 * 0.5 = 10.
    writeFile("f.txt", "# a float track\nlinear 2 0.5\n1.5 0\n\n-2.5 20 trailing words\n");
    auto f = buildKeytrack<KeytrackFloat>("f.txt");
    ASSERT_EQ(f->keyCount, 2);
    EXPECT_EQ(f->interpolation, kInterpolationLinear);
    EXPECT_FLOAT_EQ(f->values[1], -2.5f);
    EXPECT_FLOAT_EQ(f->times[1], 10.0f);
    // A newly built track has no remembered segment yet, which -1 in lastTime and lastIndex stands
    // for.
    EXPECT_FLOAT_EQ(f->lastTime, -1.0f);
    EXPECT_EQ(f->lastIndex, -1);

    writeFile("i.txt", "square 2 1\n7 0\n-3 4\n");
    auto i = buildKeytrack<KeytrackInt>("i.txt");
    EXPECT_EQ(i->interpolation, kInterpolationSquare);
    EXPECT_EQ(i->values[1], -3);

    writeFile("v2.txt", "cosinus 2 1\n1 2 0\n3 4 1\n");
    auto v2 = buildKeytrack<KeytrackVector2>("v2.txt");
    EXPECT_EQ(v2->values[1], (TrackVector2{3.0f, 4.0f}));

    writeFile("v3.txt", "spline 2 2\n1 2 3 0\n4 5 6 1\n");
    auto v3 = buildKeytrack<KeytrackVector3>("v3.txt");
    EXPECT_EQ(v3->values[1], (TrackVector3{4.0f, 5.0f, 6.0f}));
    // The scale of 2 turns the written time 1 into 2.
    EXPECT_FLOAT_EQ(v3->times[1], 2.0f);

    writeFile("s.txt", "linear 2 1\n0 0 1 1 0\n0.5 -0.5 2 3 1\n");
    // A sprite key has four values, so its time is the fifth number of the line.
    auto s = buildKeytrack<KeytrackSprite>("s.txt");
    EXPECT_EQ(s->values[1], (SpritePlacement{0.5f, -0.5f, 2.0f, 3.0f}));

    // The log covers all five files above, so none of them may have caused a warning.
    EXPECT_EQ(logText(), "");
}

TEST_F(KeytrackBuilderTest, ShortFileKeepsItsKeysAndSaysSo) {
    // A huge declared count costs only the lines that are really there.
    writeFile("short.txt", "linear 2000000000 1\n0 0\n5 1\n9 2\n");
    auto track = buildKeytrack<KeytrackFloat>("short.txt");
    EXPECT_EQ(track->keyCount, 3);
    // Capacity follows the three lines found and not the declared two thousand million, so a wrong
    // header cannot demand a huge allocation.
    EXPECT_EQ(track->capacity(), 3);
    EXPECT_EQ(
        logText(),
        "Keytrack Building : there is only 3 keys in short.txt\n"
        "Warning: short.txt: the header declares 2000000000 keys but only 3 key lines follow\n");
}

TEST_F(KeytrackBuilderTest, LinesAfterTheLastKeyAreNotReadButNamed) {
    // The fourth line would be no valid key. The build succeeds because reading stops after the
    // declared two keys, and only the line number is reported.
    writeFile("long.txt", "linear 2 1\n0 0\n5 1\nnot a number line\n");
    EXPECT_EQ(buildKeytrack<KeytrackFloat>("long.txt")->keyCount, 2);
    EXPECT_EQ(logText(),
              "Warning: long.txt:4: the header declares 2 keys; this line and any after it are "
              "not read\n");
}

TEST_F(KeytrackBuilderTest, ValuesThatAreNotWholeNumbersAreNamed) {
    // A letter O for a zero and a decimal comma: read as 0 and 6, and named.
    writeFile("typo.txt", "linear 2 1\nO.8 0\n6,28 1 words after the time\n");
    // Reading a number stops at the first character that does not fit: O.8 has no leading digit
    // and gives 0, while 6,28 gives 6. Lines are counted from 1 with the header included, hence 2
    // and 3.
    const auto track = buildKeytrack<KeytrackFloat>("typo.txt");
    EXPECT_EQ(track->values[1], 6.0f);
    EXPECT_EQ(logText(),
              "Warning: typo.txt:2: O.8 is not a number (write numbers with a dot, as in 0.8)\n"
              "Warning: typo.txt:3: 6,28 is not a number (write numbers with a dot, as in 0.8)\n");
}

// An unknown name is logged but does not stop the build.
TEST_F(KeytrackBuilderTest, UnknownInterpolationIsLinear) {
    writeFile("u.txt", "bezier 2 1\n0 0\n1 1\n");
    EXPECT_EQ(buildKeytrack<KeytrackFloat>("u.txt")->interpolation, kInterpolationLinear);
    EXPECT_NE(logText().find("token2interpolation : Interpolation type not supported : bezier"),
              std::string::npos);
}

TEST_F(KeytrackBuilderTest, BadFilesRaiseAnErrorNamingTheFile) {
    // The checks apply to scaled times: with scale -1 the times 2 and 1 become -2 and -1, which
    // rise but end below zero. Keys are numbered from 0, so in the times 0, 5, 3 it is key 2 that
    // falls back.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "no header line"},
        {"# only a comment\n", "no header line"},
        {"linear 0 1\n0 0\n", "key count 0 is not positive"},
        {"linear -4 1\n0 0\n", "key count -4 is not positive"},
        {"linear 3 1\n", "no key line"},
        {"linear 2 1\n0 0\n5 0\n", "period (last key time) is 0 or negative"},
        {"linear 2 -1\n0 2\n5 1\n", "period (last key time) is 0 or negative"},
        {"linear 3 1\n0 0\n1 5\n2 3\n", "key 2 has a time below the previous key"},
        {"linear 2 1\n0 0\nnan 1\n", "key 1 has a value that is not a finite number"},
        {"linear 2 1\n0 0\n1 inf\n", "key 1 has a time that is not a finite number"},
        {"linear 2 inf\n0 0\n1 1\n", "time scale is not a finite number"},
    };
    for (const Case& c : cases) {
        writeFile("bad.txt", c.text);
        const std::string expected = std::string("Keytrack Building : ") + c.reason + " in bad.txt";
        try {
            buildKeytrack<KeytrackFloat>("bad.txt");
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const error& e) {
            EXPECT_EQ(e.message(), expected) << c.text;
        }
        // The reason is also logged as a block. Earlier cases remain in the log, so the text is
        // searched and not compared as a whole.
        EXPECT_NE(logText().find(block(expected)), std::string::npos) << c.text;
    }
}

// Only a falling time is refused, so 2, 2, 10 passes. A single key at time 0 passes too, although
// a last time of 0 is an error for files with more keys.
TEST_F(KeytrackBuilderTest, EqualTimesAndOneKeyFilesAreAccepted) {
    writeFile("eq.txt", "linear 3 1\n1 2\n5 2\n9 10\n");
    EXPECT_EQ(buildKeytrack<KeytrackFloat>("eq.txt")->keyCount, 3);
    writeFile("one.txt", "spline 1 1\n4 0\n");
    auto one = buildKeytrack<KeytrackFloat>("one.txt");
    EXPECT_FLOAT_EQ(one->evaluate(-3.0f), 4.0f);
}

TEST_F(KeytrackBuilderTest, MissingNumbersAndFilesAreParserErrors) {
    // The last line has a value but no time, so the parser runs out of tokens.
    writeFile("missing.txt", "linear 2 1\n0 0\n5\n");
    EXPECT_THROW(buildKeytrack<KeytrackFloat>("missing.txt"), error);
    EXPECT_THROW(buildKeytrack<KeytrackFloat>("absent.txt"), error);
    EXPECT_NE(logText().find("Fatal: Parser : open failure of absent.txt"), std::string::npos);
}

}  // namespace
}  // namespace halvane
