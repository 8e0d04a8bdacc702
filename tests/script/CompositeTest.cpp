/*
 * Exercises nested scripts: a composite is a component with an inner sequencer that runs another
 * script on the composite's local time. Probe components record their runs as name@time, and the
 * tests step an outer sequencer to chosen times and compare these records. A timing line begins
 * with start, end, offset and speed, which give the local time (t - start) * speed + offset. The
 * later tests run scripts that include themselves, where a limit has to turn endless or explosive
 * work into an error.
 */
#include "script/Composite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeComponent.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "base/LogStream.h"
#include "base/PlayerConfig.h"
#include "script/DemoEnd.h"

namespace halvane {
namespace {

using test::probeEvents;
using test::probeRuns;
using test::probeSequencer;
using test::writeFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class CompositeTest : public ::testing::Test {
protected:
    // demoEnded is a global that a script can set, so it is cleared both before and after each
    // test to keep one test from affecting another.
    CompositeTest() {
        test::freshLog();
        demoEnded = false;
    }
    ~CompositeTest() override {
        logstream::instance().close();
        demoEnded = false;
    }

    // Clears the records first, so the result holds only what this one step ran.
    static std::vector<std::string> runsAt(Sequencer& sequencer, float t) {
        probeEvents().clear();
        sequencer.run(t);
        return probeRuns();
    }

    // As a member it is built before the constructor body opens the log and destroyed after the
    // destructor body closes it, so the log's whole life falls within the working directory's.
    test::ScopedWorkDir dir_;
};

TEST_F(CompositeTest, InnerScriptRunsOnTheCompositeLocalTime) {
    writeFile("inner.txt", "probe i\n0 100 0 1 0\nwait 5\nprobe j\n0 100 0 1 0\n");
    auto outer = probeSequencer("composite inner.txt\n10 20 0 1 0\n");
    EXPECT_THAT(runsAt(*outer, 5.0f), IsEmpty());  // nothing of the inner script read yet
    EXPECT_THAT(runsAt(*outer, 12.0f), ElementsAre("i@2"));
    EXPECT_THAT(runsAt(*outer, 15.0f), ElementsAre("i@5"));  // wait 5 holds at local 5
    EXPECT_THAT(runsAt(*outer, 15.5f), ElementsAre("i@5.5", "j@5.5"));
    // The composite ends with its outer window, and its inner components with it.
    probeEvents().clear();
    // The end of a window is exclusive: at exactly 20 nothing runs any more, and the only events
    // are the two removals, in script order.
    outer->run(20.0f);
    EXPECT_THAT(probeEvents(), ElementsAre("destroy i", "destroy j"));
}

TEST_F(CompositeTest, OuterSpeedAndOffsetApplyToInnerWaits) {
    writeFile("inner.txt", "wait 5\nprobe j\n0 100 0 1 0\n");
    struct Case {
        const char* timing;
        float before;  // last outer time that still holds the wait
        float after;
        const char* run;
    } cases[] = {
        {"10 20 0 2 0", 12.5f, 12.75f, "j@5.5"},
        {"10 20 4 1 0", 11.0f, 11.5f, "j@5.5"},
    };
    for (const Case& c : cases) {
        auto outer = probeSequencer(std::string("composite inner.txt\n") + c.timing + "\n");
        EXPECT_THAT(runsAt(*outer, c.before), IsEmpty()) << c.timing;
        EXPECT_THAT(runsAt(*outer, c.after), ElementsAre(c.run)) << c.timing;
    }
}

TEST_F(CompositeTest, TwoCompositesOnOneScriptAreIndependent) {
    writeFile("inner.txt", "probe i\n0 100 0 1 0\nwait 5\nprobe j\n0 100 0 1 0\n");
    auto outer =
        probeSequencer("composite inner.txt\n0 100 0 1 0\ncomposite inner.txt\n0 100 10 1 1\n");
    // The second composite has offset 10, so at outer time 1 it is at local 11 and past the wait,
    // while the first is at 1 and still held. Each one therefore keeps its own position in the
    // shared script.
    EXPECT_THAT(runsAt(*outer, 1.0f), ElementsAre("i@1", "i@11", "j@11"));
    EXPECT_THAT(runsAt(*outer, 6.0f), ElementsAre("i@6", "j@6", "i@16", "j@16"));
}

TEST_F(CompositeTest, FrameDependentCompositeLimitsTheInnerRate) {
    writeFile("inner.txt", "probe i\n0 100 0 1 0\n");
    auto outer = probeSequencer("frameDependentComposite inner.txt 25\n0 100 0 1 0\n");
    // Runs at time 0 are not recorded in runFrames. Since frame 1 is expected to run, this call
    // must not use up the first interval.
    outer->run(0.0f);
    std::vector<int> runFrames;
    for (int frame = 1; frame <= 100; ++frame) {  // 100 frames per second
        probeEvents().clear();
        outer->run(static_cast<float>(frame) * 0.01f);
        if (!probeRuns().empty()) {
            runFrames.push_back(frame);
        }
    }
    ASSERT_FALSE(runFrames.empty());
    EXPECT_EQ(runFrames.front(), 1);  // the first run is at the first frame
    // Steps of 5 frames from frame 1 give 1, 6, ... 96, which is 20 runs, and steps of 4 give 1,
    // 5, ... 97, which is 25. The lower bound leaves one run to spare.
    EXPECT_GE(runFrames.size(), 19u);
    EXPECT_LE(runFrames.size(), 25u);
    for (size_t k = 1; k < runFrames.size(); ++k) {
        // At 25 runs per second the interval is 0.04, or 4 frames of 0.01. Rounding in the float
        // times can push a run to the next frame, so 5 is accepted too.
        EXPECT_GE(runFrames[k] - runFrames[k - 1], 4) << k;
        EXPECT_LE(runFrames[k] - runFrames[k - 1], 5) << k;
    }
}

TEST_F(CompositeTest, FrameDependentCompositeWithZeroFpsNeverRuns) {
    // A rate of 0 means no inner run at all, not an unlimited rate. The endDemo line shows that
    // the commands of the inner script are not carried out either.
    writeFile("inner.txt", "probe i\n0 100 0 1 0\nendDemo\n");
    auto outer = probeSequencer("frameDependentComposite inner.txt 0\n0 100 0 1 0\n");
    for (float t : {1.0f, 50.0f, 99.0f}) {
        EXPECT_THAT(runsAt(*outer, t), IsEmpty());
    }
    EXPECT_FALSE(demoEnded);
}

TEST_F(CompositeTest, EndDemoInAnInnerScriptEndsTheDemo) {
    writeFile("inner.txt", "wait 5\nendDemo\n");
    auto outer = probeSequencer("composite inner.txt\n10 20 0 1 0\n");
    // Outer time 14 is local 4, before the wait ends, and 16 is local 6, after it. The end of the
    // demo must reach the global flag from inside the nested script.
    outer->run(14.0f);
    EXPECT_FALSE(demoEnded);
    outer->run(16.0f);
    EXPECT_TRUE(demoEnded);
}

TEST_F(CompositeTest, NamesAndInnerRegistry) {
    writeFile("inner.txt", "");
    auto outer = probeSequencer(
        "composite inner.txt\n0 10 0 1 0\n"
        "frameDependentComposite inner.txt 10\n0 10 0 1 0\n");
    // Entries and their components come into being as the script runs, so one step inside both
    // windows is needed before they can be inspected.
    outer->run(1.0f);
    ASSERT_EQ(outer->entryCount(), 2);
    EXPECT_STREQ(outer->entry(0).component->name(), "Composite");
    EXPECT_STREQ(outer->entry(1).component->name(), "FrameDependentComposite");
    const auto& inner = static_cast<Composite*>(outer->entry(0).component)->inner();
    // Compares only the number of registered components, as a sign that a nested script can use
    // what the outer one can.
    EXPECT_EQ(inner.registry().count(), outer->registry().count());
    EXPECT_EQ(inner.scriptName(), "inner.txt");
}

TEST_F(CompositeTest, SelfIncludingCompositeStopsAtTheNestingLimit) {
    // All windows start at 0, so the whole chain would unfold within one frame. The second script
    // alternates between the two kinds of composite through pong.txt, so the depth has to be
    // counted across both kinds.
    const char* scripts[][2] = {
        {"self.txt", "composite self.txt\n0 100 0 1 0\n"},
        {"ping.txt", "composite pong.txt\n0 100 0 1 0\n"},
    };
    writeFile("pong.txt", "frameDependentComposite ping.txt 50\n0 100 0 1 0\n");
    for (const auto& [name, text] : scripts) {
        auto outer = probeSequencer(text, name);
        try {
            outer->run(1.0f);
            // Records the failure without leaving the test, so the other script is still tried.
            ADD_FAILURE() << "no error for " << name;
        } catch (const error& e) {
            EXPECT_THAT(e.message(), HasSubstr("composites nested deeper than 16 levels"));
        }
    }
}

TEST_F(CompositeTest, BranchingSelfInclusionIsBounded) {
    // Each level starts 0.1 later, so the nesting stays within the depth
    // limit while the number of composites doubles per level.
    writeFile("tree.txt", "composite tree.txt\n0.1 100 0 1 0\ncomposite tree.txt\n0.1 100 0 1 0\n");
    // Local time falls by 0.1 per level from 1.0, so only about ten levels open, fewer than 16.
    // Their composites stay alive until 100 and add up to 1 + 2 + 4 + ... + 512 = 1023, well over
    // the limit on live sequencers.
    auto outer = probeSequencer("composite tree.txt\n0 100 0 1 0\n");
    try {
        outer->run(1.0f);
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_THAT(e.message(), HasSubstr("more than 512 sequencers alive"));
    }
}

TEST_F(CompositeTest, ManyWindowsOfASelfIncludingCompositeAreBounded) {
    // One composite per level, but with four windows: each level runs the
    // next one four times a frame, 4^16 runs without a bound. Each level
    // starts 0.1 later, so the nesting stays within the depth limit.
    writeFile("fan.txt",
              "composite fan.txt\n0.1 100 0 1 0\n0.1 100 0 1 0\n0.1 100 0 1 0\n0.1 100 0 1 0\n");
    // With a single composite per level, about ten are alive, so neither the depth limit nor the
    // one on live sequencers applies. The runs multiply instead, 4, 16, 64 and so on per level,
    // and have to be counted across all levels of the frame.
    auto outer = probeSequencer("composite fan.txt\n0 100 0 1 0\n");
    try {
        outer->run(1.0f);
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_THAT(e.message(), HasSubstr("component runs in one frame"));
    }
}

TEST_F(CompositeTest, CompositesCreatedAndRetiredInOneFrameAreBounded) {
    // Single-run windows: each composite is created, run once and destroyed
    // in the same frame, so few are alive at once, but each level creates
    // three more, 0.1 later: 3^10 creations in one frame without a bound.
    writeFile("churn.txt",
              "composite churn.txt\n0.1 -1 0 1 0\ncomposite churn.txt\n0.1 -1 0 1 0\n"
              "composite churn.txt\n0.1 -1 0 1 0\n");
    // The growth would end by itself after about ten levels, when local time drops below 0.1, so
    // the count of creations has to stop it earlier.
    auto outer = probeSequencer("composite churn.txt\n0 100 0 1 0\n");
    try {
        outer->run(1.0f);
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_THAT(e.message(), HasSubstr("composites created in one frame"));
    }
}

TEST_F(CompositeTest, MissingInnerScriptRaisesTheParserError) {
    auto outer = probeSequencer("composite absent.txt\n0 10 0 1 0\n");
    try {
        // The inner script is opened when the composite starts, not when the outer sequencer is
        // built, which is why only this call stands inside the try block.
        outer->run(1.0f);
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.message(), "TextParser can not open file");
    }
}

}  // namespace
}  // namespace halvane
