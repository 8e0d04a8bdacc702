/*
 * Drives the studio host through scripted sessions and checks the frames it showed. Keys, clicks
 * and file edits are queued by show number before run(), which plays them until the screen's last
 * show or until the host ends by itself; the recorded frames are examined afterwards. Wall time
 * moves by a fixed step per show, so results do not depend on the machine's speed. Expected
 * pictures come from a plain player run over the same demo folder, so the demo object has to exist
 * before referenceFrame or run() is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "StudioFixture.h"
#include "studio/StudioEvent.h"

namespace halvane {
namespace {

using studio::kKeyEnter;
using studio::kKeySpace;
using test::ScriptedScreen;
using test::SteppedClock;

// One studio run with its clock and screen. The member order matters: the screen keeps a reference
// to the clock and the host is built from both, so they must be constructed first.
struct Session {
    SteppedClock clock;
    ScriptedScreen screen;
    studio::StudioHost host;
    explicit Session(int lastShow, studio::StudioSettings settings = {},
                     studio::FileWatch* watch = nullptr)
        : screen(clock, lastShow), host(screen, clock, withoutSound(settings), watch) {
        // Without this the screen would record a demo time of 0 for its frames.
        screen.attach(host);
    }
    int run(studio::RunPlan plan = {}) { return studio::runStudio(host, plan); }

    static studio::StudioSettings withoutSound(studio::StudioSettings settings) {
        settings.sound = false;
        return settings;
    }
    // The first frame shown at exactly this demo time, from show `from` on.
    const ScriptedScreen::Shown* frameAt(float t, std::size_t from = 0) const {
        // Compares as float, since a time typed as 12.3 and the literal 12.3f agree only at that
        // precision. A near miss does not count. The pointer leads into the shown vector, so use
        // it only after run() has finished adding frames.
        for (std::size_t i = from; i < screen.shown.size(); ++i) {
            if (static_cast<float>(screen.shown[i].demoTime) == t) {
                return &screen.shown[i];
            }
        }
        return nullptr;
    }
};

TEST(StudioSeek, ForwardAndBackwardGiveTheFrameOfARunStartingThere) {
    test::StudioDemo demo;
    const std::vector<std::uint32_t> expected = test::referenceFrame({12.3f});
    ASSERT_FALSE(expected.empty());

    Session s(40);
    // Events with the same show number are delivered in the order they were queued, so the typed
    // time arrives before Enter.
    s.screen.type(5, "g12.3");
    s.screen.key(5, kKeyEnter);  // forward from about 0.08 s
    s.screen.key(15, studio::kKeyHome);
    s.screen.type(20, "g12.3");
    s.screen.key(20, kKeyEnter);  // forward again, into the composite's waits
    // Ten shows after the second seek the clock is near 12.3 + 10/64 = 12.46 s, so the target now
    // lies behind it.
    s.screen.type(30, "g12.3");
    s.screen.key(30, kKeyEnter);  // backward: a new run
    EXPECT_EQ(s.run(), 0);

    int seen = 0;
    for (const auto& shown : s.screen.shown) {
        if (static_cast<float>(shown.demoTime) == 12.3f) {
            EXPECT_EQ(shown.pixels, expected);
            ++seen;
        }
    }
    // One hit per seek: a frame shown twice at the target, or a seek that missed it, changes the
    // count.
    EXPECT_EQ(seen, 3);
    // After a seek the clock goes on from the target.
    const ScriptedScreen::Shown* after = s.frameAt(12.3f);
    ASSERT_NE(after, nullptr);
    const double next = (after + 1)->demoTime;
    EXPECT_GT(next, 12.3);
    EXPECT_LT(next, 12.4);
}

TEST(StudioSeek, ExactSeekReplaysAtTheFrameRate) {
    test::StudioDemo demo;
    // Frame 615. Rounding keeps a product slightly under 615 from being cut to 614.
    const long last = std::lround(12.3 * 50.0);
    const std::vector<std::uint32_t> expected = test::referenceFrame(test::fixedRate(last, 50.0));

    Session s(20);
    s.screen.key(3, 'e');
    s.screen.type(3, "g12.3");
    s.screen.key(3, kKeyEnter);
    EXPECT_EQ(s.run(), 0);
    const ScriptedScreen::Shown* frame = s.frameAt(static_cast<float>(last / 50.0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pixels, expected);
}

TEST(StudioTransport, PauseHoldsThePictureAndTheClock) {
    test::StudioDemo demo;
    Session s(60);
    s.screen.key(10, kKeySpace);
    s.screen.key(40, kKeySpace);
    EXPECT_EQ(s.run(), 0);
    const auto& shown = s.screen.shown;
    ASSERT_GE(shown.size(), 60u);
    // The key at show 10 first affects shown[10], and the one at show 40 first affects shown[40],
    // so this range lies wholly inside the pause.
    for (std::size_t i = 12; i < 40; ++i) {
        EXPECT_EQ(shown[i].demoTime, shown[10].demoTime) << i;
        EXPECT_EQ(shown[i].pixels, shown[10].pixels) << i;
    }
    // Resumed: the time paused does not count.
    EXPECT_GT(shown[45].demoTime, shown[10].demoTime);
    // Five shows or so have run since the pause ended; ten steps leave room, while counting the
    // pause would add about thirty.
    EXPECT_LT(shown[45].demoTime, shown[10].demoTime + 10 * SteppedClock::kStep);
}

TEST(StudioTransport, TheLoopWrapsFromBToA) {
    test::StudioDemo demo;
    Session s(80);
    s.screen.key(10, '[');
    s.screen.key(20, ']');
    EXPECT_EQ(s.run(), 0);
    const auto& shown = s.screen.shown;
    // A key given at show n is read after n frames were shown.
    const double a = shown[9].demoTime;
    const double b = shown[19].demoTime;
    int wraps = 0;
    for (std::size_t i = 21; i < shown.size(); ++i) {
        EXPECT_GE(shown[i].demoTime, a);
        // The clock moves in whole steps, so a frame may land a little past B before the wrap is
        // noticed.
        EXPECT_LE(shown[i].demoTime, b + 2 * SteppedClock::kStep);
        wraps += static_cast<float>(shown[i].demoTime) == static_cast<float>(a);
    }
    // The loop is ten steps long and about sixty shows follow B, enough for some five passes.
    EXPECT_GE(wraps, 3);
}

TEST(StudioTransport, DoubleSpeedReachesTheSameFramesInHalfTheWallTime) {
    test::StudioDemo demo;
    Session normal(130);
    EXPECT_EQ(normal.run(), 0);
    Session fast(70);
    fast.screen.key(1, '=');
    EXPECT_EQ(fast.run(), 0);

    int compared = 0;
    for (std::size_t i = 2; i < fast.screen.shown.size(); ++i) {
        const auto& f = fast.screen.shown[i];
        const ScriptedScreen::Shown* n = normal.frameAt(static_cast<float>(f.demoTime));
        if (n == nullptr) {
            // The fast session ends near step 138, the normal one at step 129, so the last fast
            // frames have no partner.
            continue;
        }
        EXPECT_EQ(f.pixels, n->pixels);
        EXPECT_EQ(f.wallTime, n->wallTime / 2.0);
        ++compared;
    }
    EXPECT_GT(compared, 30);
}

TEST(StudioOverlay, ListsTheComponentsWhoseWindowsCoverTheTime) {
    test::StudioDemo demo;
    Session s(8);
    s.screen.key(2, studio::kKeyTab);
    EXPECT_EQ(s.run({12.3, false}), 0);
    EXPECT_TRUE(s.host.overlayShown());
    // At 12.3 s: the three top-level layers, the composite, and inside it
    // (local time 2.3 s) the second and third of its windows.
    const studio::ComponentTimes& times = s.host.componentTimes();
    std::vector<std::string> listed;
    for (int i = 0; i < times.rowCount(); ++i) {
        const auto& row = times.row(i);
        listed.push_back(std::string(row.keyword) + " " + row.script.data() + " " +
                         std::to_string(row.depth));
    }
    // The first window of part.txt, 0 to 1.5 s, is over at local time 2.3 s and must not be
    // listed.
    const std::vector<std::string> expected = {
        "fillColor32bpp main.txt 0",      "fillColor32bpp main.txt 0",
        "spriteKeytrack32bpp main.txt 0", "composite main.txt 0",
        "spriteKeytrack32bpp part.txt 1", "fillColor32bpp part.txt 1"};
    EXPECT_EQ(listed, expected);
    EXPECT_GE(times.costliest(), 0);
    // The shown frame carries the overlay; the picture does not.
    EXPECT_NE(s.screen.shown.back().pixels, s.host.picture());
}

TEST(StudioStrip, ClickingTheStripSeeks) {
    test::StudioDemo demo;
    Session s(30);
    s.screen.key(2, 't');
    // The picture is 48 lines high, so this y lies ten lines into the strip below it.
    s.screen.click(10, 32, 48 + 10);  // half way along the strip's axis
    EXPECT_EQ(s.run(), 0);
    ASSERT_EQ(s.screen.height(), 48 + studio::TimelineStrip::kHeight);
    // The axis spans the longest window read, 100 s: the click lands at 50 s.
    EXPECT_NE(s.frameAt(50.0f), nullptr);
}

TEST(StudioReload, AnEditReloadsAtTheSameTimeAndABrokenOneKeepsThePicture) {
    test::StudioDemo demo;
    // The demo folder is the working directory, so this watches the files the edits below rewrite.
    studio::FileWatch watch(".");
    ASSERT_TRUE(watch.active());
    Session s(90, {}, &watch);
    double before = 0.0;
    std::vector<std::uint32_t> lastGood;
    s.screen.at(20, [&] {
        before = s.host.demoTimeNow();
        // Swaps the two ends of the track: this early in the demo the level goes from near 1 to
        // near 31, so the picture has to change.
        test::writeFile("level.txt", "linear 2 1.0\n31 0\n1 40\n");
    });
    s.screen.at(40, [&] {
        lastGood = s.host.picture();
        test::writeFile("main.txt", "add black Color 0 0 0 0\nnoSuchComponent\n0 1 0 1 0\n");
    });
    std::vector<std::string> message;
    // Read between the breaking edit and the repair, so the check does not depend on what the
    // later reload logs.
    s.screen.at(55, [&] { message = studio::lastLoggedError(); });
    s.screen.at(60, [&] { test::writeFile("main.txt", test::kStudioMain); });
    EXPECT_EQ(s.run(), 0);

    const auto& shown = s.screen.shown;
    // The first frame after the edit is at the time of the last one before it.
    auto reloaded = std::find_if(shown.begin() + 20, shown.end(),
                                 [&](const auto& f) { return f.demoTime == before; });
    ASSERT_NE(reloaded, shown.end());
    EXPECT_NE(reloaded->pixels, shown[19].pixels);  // the new level track shows

    // While broken: the last picture stays, the message is drawn over it.
    EXPECT_EQ(shown[50].pixels.size(), lastGood.size());
    EXPECT_NE(shown[50].pixels, lastGood);
    EXPECT_EQ(s.host.picture().size(), lastGood.size());
    EXPECT_NE(std::find_if(message.begin(), message.end(),
                           [](const std::string& l) {
                               return l.find("main.txt::noSuchComponent") != std::string::npos;
                           }),
              message.end());
    // Repaired: frames run again from the time of the broken reload.
    EXPECT_GT(shown.back().demoTime, before);
}

TEST(StudioShot, WritesTheDemoFrameAndEnds) {
    test::StudioDemo demo;
    studio::StudioSettings settings;
    settings.shotFile = (demo.path() / "shot.png").string();
    // The 1000 shows are only a ceiling; shotWritten() tells a finished shot from a session that
    // merely ran out.
    Session s(1000, settings);
    EXPECT_EQ(s.run({12.3, false}), 0);
    EXPECT_TRUE(s.host.shotWritten());
    EXPECT_EQ(s.host.picture(), test::referenceFrame({12.3f}));
    // A PNG signature alone is 8 bytes, so the file must hold more than that.
    EXPECT_GT(test::readFile(settings.shotFile).size(), 8u);
}

TEST(StudioShot, ADemoThatFailsBeforeTheShotFails) {
    test::DemoFolder demo(test::kStudioConfig, "unknownThing\n0 1 0 1 0\n");
    studio::StudioSettings settings;
    settings.shotFile = (demo.path() / "shot.png").string();
    Session s(1000, settings);
    EXPECT_EQ(s.run({1.0, false}), 1);
    EXPECT_FALSE(s.host.shotWritten());
}

}  // namespace
}  // namespace halvane
