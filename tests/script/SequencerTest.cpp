/*
 * Drives a sequencer frame by frame with scripts made of probes, and checks from the recorded
 * events which windows ran, in what order, at what local time, and when their components were
 * destroyed. A test builds its sequencer with probeSequencer, calls run with chosen times and
 * reads the events back. A timing line holds begin, end, offset, speed and order, and applies to
 * the component line before it. The tests towards the end cover bad scripts and full tables,
 * through the error message, the log or both.
 */
#include "script/Sequencer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeComponent.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "resources/Repository.h"
#include "script/DemoEnd.h"

namespace halvane {
namespace {

using test::probeEvents;
using test::probeRuns;
using test::probeSequencer;
using test::readFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SequencerTest : public ::testing::Test {
protected:
    SequencerTest() {
        test::freshLog();
        demoEnded = false;
    }
    ~SequencerTest() override {
        logstream::instance().close();
        demoEnded = false;
    }
    static std::string log() { return readFile("logfile.txt"); }

    // Runs the frames and returns the probe runs they caused.
    static std::vector<std::string> runsOver(Sequencer& sequencer, std::vector<float> times) {
        // Clearing first limits the result to these frames. Their events stay in the list
        // afterwards, so a test can go on to check destructions with probeEvents.
        probeEvents().clear();
        for (float t : times) {
            sequencer.run(t);
        }
        return probeRuns();
    }

    // The message of the error that running the script at t raises.
    static std::string errorOf(const std::string& script, float t = 1.0f) {
        // Building the sequencer is inside the try as well, so errors from its constructor are
        // returned like those from run.
        try {
            auto sequencer = probeSequencer(script);
            sequencer->run(t);
        } catch (const error& e) {
            return e.message();
        }
        return "no error";
    }

    // As a member it is constructed before the constructor body opens the log and destroyed after
    // the destructor body closes it, so the log file is in use only while this directory exists.
    test::ScopedWorkDir dir_;
};

TEST_F(SequencerTest, FirstFrameAtZeroReadsNothing) {
    auto sequencer = probeSequencer("probe a\n0 10 0 1 0\n");
    sequencer->run(0.0f);
    EXPECT_EQ(sequencer->entryCount(), 0);
    EXPECT_THAT(runsOver(*sequencer, {0.5f}), ElementsAre("a@0.5"));
}

TEST_F(SequencerTest, WaitParksReadingUntilTimePassesIt) {
    auto sequencer = probeSequencer(
        "probe a\n0 100 0 1 0\nwait 10\nprobe b\n0 100 0 1 0\nwait 20\nprobe c\n0 100 0 1 0\n");
    // A time equal to the wait is not enough: at exactly 10 the script stays parked, and b is
    // first read at 12.
    EXPECT_THAT(runsOver(*sequencer, {1.0f, 10.0f}), ElementsAre("a@1", "a@10"));
    // wait 10 read at t = 12 reads on in the same frame; wait 20 parks again.
    EXPECT_THAT(runsOver(*sequencer, {12.0f}), ElementsAre("a@12", "b@12"));
    EXPECT_EQ(sequencer->entryCount(), 2);
    // Reading past a wait that has already passed goes on at once.
    EXPECT_THAT(runsOver(*sequencer, {25.0f}), ElementsAre("a@25", "b@25", "c@25"));
}

TEST_F(SequencerTest, WaitFrameResumesOnTheNextFrame) {
    auto sequencer = probeSequencer("probe a\n0 100 0 1 0\nwaitFrame\nprobe b\n0 100 0 1 0\n");
    EXPECT_THAT(runsOver(*sequencer, {1.0f}), ElementsAre("a@1"));
    // The same time is passed again, because waitFrame depends on a new call of run and not on the
    // clock moving.
    EXPECT_THAT(runsOver(*sequencer, {1.0f}), ElementsAre("a@1", "b@1"));
}

TEST_F(SequencerTest, OpenWindowsRunByAscendingOrderThenReadingOrder) {
    // In the third script the orders are 1, -4, 1 and 0, so b (-4) and d (0) come first, while a
    // and c, tied at 1, keep the order in which they were read.
    struct Case {
        const char* script;
        std::vector<std::string> runs;
    } cases[] = {
        {"probe a\n0 10 0 1 5\nprobe b\n0 10 0 1 2\n", {"b@1", "a@1"}},
        {"probe a\n0 10 0 1 3\nprobe b\n0 10 0 1 3\n", {"a@1", "b@1"}},
        {"probe a\n0 10 0 1 1\nprobe b\n0 10 0 1 -4\nprobe c\n0 10 0 1 1\nprobe d\n0 10 0 1 0\n",
         {"b@1", "d@1", "a@1", "c@1"}},
    };
    for (const Case& c : cases) {
        auto sequencer = probeSequencer(c.script);
        EXPECT_EQ(runsOver(*sequencer, {1.0f}), c.runs) << c.script;
    }
}

TEST_F(SequencerTest, LocalTimeIsScaledAndOffset) {
    // (4 - 3) * 2 + 100
    auto sequencer = probeSequencer("probe a\n3 13 100 2 0\n");
    // Time 2 lies before the window and 13 is its end, which no longer belongs to it, so only 4
    // causes a run.
    EXPECT_THAT(runsOver(*sequencer, {2.0f, 4.0f, 13.0f}), ElementsAre("a@102"));
}

TEST_F(SequencerTest, TwoWindowsShareOneComponentUntilTheLastEnds) {
    auto sequencer = probeSequencer("probe a\n0 5 0 1 0\n10 15 0 1 0\n");
    sequencer->run(1.0f);
    ASSERT_EQ(sequencer->entryCount(), 2);
    EXPECT_EQ(sequencer->entry(0).component, sequencer->entry(1).component);
    EXPECT_EQ(sequencer->entry(0).component->usageCount, 2);

    // The first window runs at 4 and is over at 5; 7 falls into the gap. The second begins at 10
    // with local time 0 and reaches 14.5 - 10 = 4.5.
    EXPECT_THAT(runsOver(*sequencer, {4.0f, 5.0f, 7.0f, 10.0f, 14.5f}),
                ElementsAre("a@4", "a@0", "a@4.5"));
    // A retired window keeps its entry but loses its component pointer and gives up one use. The
    // component lives until the last use is gone, here at 15.
    EXPECT_EQ(sequencer->entry(0).component, nullptr);
    EXPECT_EQ(sequencer->entry(1).component->usageCount, 1);
    sequencer->run(15.0f);
    EXPECT_THAT(probeEvents(), ElementsAre("run a 4", "run a 0", "run a 4.5", "destroy a"));
    EXPECT_EQ(sequencer->entry(1).component, nullptr);
}

TEST_F(SequencerTest, WindowOfComponentOpenTwiceRunsTwicePerFrame) {
    auto sequencer = probeSequencer("probe a\n0 10 0 1 1\n0 10 5 1 0\n");
    // Both windows are open at 2. The second has the lower order and runs first with 2 + 5 = 7,
    // then the first runs with 2.
    EXPECT_THAT(runsOver(*sequencer, {2.0f}), ElementsAre("a@7", "a@2"));
}

TEST_F(SequencerTest, SingleRunWindowRunsOnceInTheFrameItIsRead) {
    // An end of -1 marks a window that gets a single chance to run, in the frame that reads it.
    auto sequencer = probeSequencer("wait 7\nprobe a\n7 -1 0 1 0\nprobe b\n9 -1 0 1 0\n");
    sequencer->run(7.3f);
    // a runs once at 7.3 (local time 0.3); b begins later and never runs;
    // both are destroyed in that same frame.
    EXPECT_THAT(probeEvents(),
                ElementsAre(::testing::StartsWith("run a 0.3"), "destroy a", "destroy b"));
    // The time is now past the begin of b, but b was retired when it was read and gets no second
    // chance.
    EXPECT_THAT(runsOver(*sequencer, {9.5f}), IsEmpty());
}

TEST_F(SequencerTest, WindowEndingBeforeItBeginsNeverRuns) {
    auto sequencer = probeSequencer("probe a\n5 3 0 1 0\n");
    sequencer->run(1.0f);
    EXPECT_THAT(runsOver(*sequencer, {4.0f, 6.0f}), IsEmpty());
    // runsOver cleared the list after the frame at 1, so the component was still alive then and
    // went in one of the later frames, once the end at 3 had passed.
    EXPECT_THAT(probeEvents(), ElementsAre("destroy a"));
}

TEST_F(SequencerTest, RetiredWindowStaysRetiredWhenTimeGoesBack) {
    auto sequencer = probeSequencer("probe a\n0 5 0 1 0\nprobe b\n0 100 0 1 0\n");
    // The window of a is already over in the frame that reads it. Going back to 2, inside 0 to 5,
    // must not reopen it.
    sequencer->run(6.0f);
    EXPECT_THAT(runsOver(*sequencer, {2.0f}), ElementsAre("b@2"));
}

TEST_F(SequencerTest, ComponentWithoutTimingLineIsDroppedAtTheEndOfItsPass) {
    auto sequencer = probeSequencer("probe a\nprobe b\n0 10 0 1 0\nprobe c\nwait 5\n");
    sequencer->run(1.0f);
    // a is followed by another component line and c by a wait, neither with a timing line between.
    // Both are destroyed before b runs, so dropping comes before the windows of the frame are run.
    EXPECT_THAT(probeEvents(), ElementsAre("destroy a", "destroy c", "run b 1"));
}

TEST_F(SequencerTest, ClearDestroysEachComponentOnce) {
    auto sequencer =
        probeSequencer("probe a\n0 10 0 1 0\n0 20 0 1 0\n5 30 0 1 0\nprobe b\n0 30 0 1 0\n");
    sequencer->run(12.0f);  // the first window of a is retired
    probeEvents().clear();
    // Two windows still share a here, yet it must be destroyed once and not once per window.
    sequencer->clear();
    EXPECT_THAT(probeEvents(), ElementsAre("destroy a", "destroy b"));
    EXPECT_EQ(sequencer->entryCount(), 0);
    // The windows read earlier would cover 13, so an empty result shows that clear removed them
    // and that the script is not read again.
    EXPECT_THAT(runsOver(*sequencer, {13.0f}), IsEmpty());
}

TEST_F(SequencerTest, DestructorDestroysLiveComponents) {
    auto sequencer = probeSequencer("probe a\n0 10 0 1 0\n");
    sequencer->run(1.0f);
    sequencer.reset();
    EXPECT_THAT(probeEvents(), ElementsAre("run a 1", "destroy a"));
}

TEST_F(SequencerTest, CommentBlocksSkipEverythingUpToTheClosingPercent) {
    // The first block opens with text after the percent and closes on a percent with spaces around
    // it; "bogus words" would raise an error if it were read. The second block hides a wait 0.5,
    // without which b can run at 0.25.
    auto sequencer = probeSequencer(
        "% old part\nprobe x\n0 10 0 1 0\nbogus words\n  %  \nprobe a\n0 10 0 1 0\n"
        "%\nwait 0.5\n%\nprobe b\n0 10 0 1 0\n");
    EXPECT_THAT(runsOver(*sequencer, {0.25f}), ElementsAre("a@0.25", "b@0.25"));
}

TEST_F(SequencerTest, UnclosedCommentBlockEndsTheScript) {
    std::string script = "probe a\n0 10 0 1 0\n%\n";
    // With this many skipped lines, a reader that nested one call per line would risk running out
    // of stack.
    for (int i = 0; i < 100000; ++i) {
        script += "probe x\n0 10 0 1 0\n";
    }
    auto sequencer = probeSequencer(script);
    EXPECT_THAT(runsOver(*sequencer, {1.0f, 2.0f}), ElementsAre("a@1", "a@2"));
}

TEST_F(SequencerTest, LongScriptOfComponentLinesReadsInOnePass) {
    std::string script;
    // Each probe line follows another without a timing line between, so these components are all
    // destroyed without a run.
    for (int i = 0; i < 100000; ++i) {
        script += "probe p\n";
    }
    script += "probe a\n0 10 0 1 0\n";
    auto sequencer = probeSequencer(script);
    EXPECT_THAT(runsOver(*sequencer, {1.0f}), ElementsAre("a@1"));
    EXPECT_EQ(probeEvents().size(), 100001u);  // 100000 dropped, one run
}

TEST_F(SequencerTest, AddAndSubGoThroughTheRepository) {
    auto sequencer = probeSequencer("add tint Color 0 255 0 0\nwait 1\nsub tint\n");
    Repository& repository = Repository::instance();
    // At 0.5 the script is parked at wait 1, so add has taken effect and sub has not; 1.5 lets sub
    // through.
    sequencer->run(0.5f);
    EXPECT_NE(repository.find("tint"), nullptr);
    sequencer->run(1.5f);
    EXPECT_EQ(repository.find("tint"), nullptr);
    // The repository is one shared instance that outlives the test, so nothing may be left in it
    // for the next one.
    repository.clear();
}

TEST_F(SequencerTest, EndDemoSetsTheFlagAndStopsReading) {
    auto sequencer = probeSequencer("probe a\n0 10 0 1 0\nendDemo\nprobe b\n0 10 0 1 0\n");
    // b would be open at 1, so its absence shows that reading stopped at endDemo. The window read
    // before it still runs in that frame.
    EXPECT_THAT(runsOver(*sequencer, {1.0f}), ElementsAre("a@1"));
    EXPECT_TRUE(demoEnded);
}

TEST_F(SequencerTest, LogsScriptNamePerPassAndEveryTimingLine) {
    auto sequencer = probeSequencer(
        "probe a\n0 10 0.5 1 3\n1.25 -1 0 2 -1\nwait 2\nwait 3\nprobe b\n3 4 0 1 0\n");
    sequencer->run(1.0f);
    sequencer->run(2.5f);  // a pass without component lines logs nothing
    sequencer->run(3.5f);
    // Entry numbers go on across passes: 0 and 1 come from the first, 2 from the third. The key is
    // the component's name(), not its keyword or tag. The text is matched in one piece, so
    // anything logged at 2.5 would break it.
    EXPECT_THAT(log(), HasSubstr("\nmain.txt:\n"
                                 "0 - Key [Probe] - begin [0] - end [10] - offset [0.5] - speed [1]"
                                 " - order [3]\n"
                                 "1 - Key [Probe] - begin [1.25] - end [-1] - offset [0] - speed "
                                 "[2] - order [-1]\n"
                                 "\nmain.txt:\n"
                                 "2 - Key [Probe] - begin [3] - end [4] - offset [0] - speed [1] - "
                                 "order [0]\n"));
}

TEST_F(SequencerTest, UnknownKeywordsRaiseTheUnknownComponentBlock) {
    // Wrong case, a begin without a leading digit, and a creator returning none.
    const char* keywords[] = {"Probe", "fillcolor32bpp", "COMPOSITE", ".5", "-1", "nullProbe"};
    for (const char* keyword : keywords) {
        test::freshLog();
        // The error carries the bare message; the script name and the keyword appear in the log
        // only.
        EXPECT_EQ(errorOf(std::string(keyword) + " 10 0 1 0\n"), "unknow Component") << keyword;
        EXPECT_THAT(log(), HasSubstr(std::string(kDashLine) + "\nunknow Component : main.txt::" +
                                     keyword + "\n" + kDashLine + "\n"));
    }
}

TEST_F(SequencerTest, TimingLineWithoutComponentInItsPassIsRejected) {
    // In the second script a is still alive when the last line is read, but waitFrame has ended
    // the pass, and a timing line can only refer to a component of its own pass.
    const char* scripts[] = {
        "0 10 0 1 0\n",
        "probe a\n0 10 0 1 0\nwaitFrame\n0 20 0 1 0\n",
    };
    for (const char* script : scripts) {
        auto sequencer = probeSequencer(script);
        // The first script fails in the first frame and the second in the second, so both calls
        // sit in one lambda.
        auto runTwice = [&] {
            sequencer->run(1.0f);
            sequencer->run(2.0f);
        };
        EXPECT_THROW(runTwice(), error) << script;
        EXPECT_THAT(log(), HasSubstr("timing line without a component before it in main.txt"));
    }
}

TEST_F(SequencerTest, ShortTimingLineRaisesAndLeavesNoWindow) {
    auto sequencer = probeSequencer("probe a\n0 10 0 1\n");
    EXPECT_THROW(sequencer->run(1.0f), error);
    EXPECT_EQ(sequencer->entryCount(), 0);
    // The line lacks its order value. The component has no window to hold it at that point, and
    // must still be destroyed when reading breaks off.
    EXPECT_THAT(probeEvents(), ElementsAre("destroy a"));
}

TEST_F(SequencerTest, TimingLineCapacityIsEnforced) {
    std::string script = "probe a\n";
    for (int i = 0; i < 256; ++i) {
        script += "5 -1 0 1 0\n";
    }
    auto full = probeSequencer(script);
    full->run(1.0f);
    // These windows begin after 1 and have the end -1, so none of them runs. They count all the
    // same: the limit is on timing lines read, not on windows still in use.
    EXPECT_EQ(full->entryCount(), 256);

    EXPECT_THAT(errorOf(script + "5 -1 0 1 0\n"),
                HasSubstr("more than 256 timing lines in main.txt"));
}

TEST_F(SequencerTest, OpenWindowCapacityIsEnforced) {
    auto scriptOf = [](int windows) {
        std::string script = "probe a\n";
        for (int i = 0; i < windows; ++i) {
            script += "0 10 0 1 0\n";
        }
        return script;
    };
    // All windows share one probe, so the limit applies to open windows and not to components. 64
    // give 64 runs in one frame, and the 65th raises.
    auto full = probeSequencer(scriptOf(64));
    full->run(1.0f);
    EXPECT_EQ(probeRuns().size(), 64u);

    EXPECT_THAT(errorOf(scriptOf(65)), HasSubstr("more than 64 windows open at once in main.txt"));
}

TEST_F(SequencerTest, MissingScriptRaisesTheParserError) {
    try {
        // The constructor itself opens the script, so the error comes without a call of run.
        Sequencer sequencer("absent.txt");
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.message(), "TextParser can not open file");
    }
}

}  // namespace
}  // namespace halvane
