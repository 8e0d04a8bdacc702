/*
 * Sends key presses to a Transport and checks the action each returns, along with its speed, typed
 * text, loop marks and wrap result. The current time is passed in with each key, so no clock is
 * needed. Apart from the seek cases, a test keeps one Transport throughout, so each key press
 * builds on the state left by those before it.
 */
#include <gtest/gtest.h>

#include "studio/StudioEvent.h"
#include "studio/Transport.h"

namespace halvane::studio {
namespace {

using Kind = TransportAction::Kind;

TEST(Transport, SeekKeysMoveFromTheCurrentTimeAndStopAtZero) {
    struct Case {
        int key;
        double now;
        double expected;
    };
    // The last case pins the clamp: one second back from 0.5 would be -0.5, but the seek goes to
    // 0.
    const Case cases[] = {{kKeyLeft, 5.0, 4.0},      {kKeyRight, 5.0, 6.0}, {kKeyPageUp, 5.0, 0.0},
                          {kKeyPageDown, 5.0, 15.0}, {kKeyHome, 42.0, 0.0}, {kKeyLeft, 0.5, 0.0}};
    for (const Case& c : cases) {
        Transport transport;
        const TransportAction action = transport.onKey(c.key, c.now);
        EXPECT_EQ(action.kind, Kind::kSeek) << c.key;
        EXPECT_DOUBLE_EQ(action.time, c.expected) << c.key;
    }
}

TEST(Transport, SpeedHalvesAndDoublesWithinItsRange) {
    Transport transport;
    for (int i = 0; i < 5; ++i) {
        transport.onKey('-', 0.0);
    }
    EXPECT_EQ(transport.speed(), Transport::kMinSpeed);
    for (int i = 0; i < 6; ++i) {
        transport.onKey('=', 0.0);
    }
    EXPECT_EQ(transport.speed(), Transport::kMaxSpeed);
    // Half a second of real time gives 2.0, so the top speed is 4.
    EXPECT_EQ(transport.advance(0.5), 2.0);
    transport.onKey(kKeySpace, 0.0);
    EXPECT_EQ(transport.advance(0.5), 0.0);
}

TEST(Transport, TypedTimeSeeksOnEnterAndRejectsGarbage) {
    Transport transport;
    for (int key : {'g', '1', '2', '.', '3'}) {
        EXPECT_EQ(transport.onKey(key, 0.0).kind, Kind::kNone);
    }
    EXPECT_EQ(*transport.typedTime(), "12.3");
    TransportAction action = transport.onKey(kKeyEnter, 0.0);
    EXPECT_EQ(action.kind, Kind::kSeek);
    EXPECT_DOUBLE_EQ(action.time, 12.3);
    EXPECT_FALSE(transport.typedTime());

    // Keys other than digits do nothing while typing; an empty or "1.2.3"
    // entry seeks nowhere.
    for (const char* typed : {"", "1.2.3", "."}) {
        // The same Transport serves all three rounds, so a rejected entry must also leave typing
        // mode, or the next 'g' would not start afresh.
        transport.onKey('g', 0.0);
        transport.onKey(kKeySpace, 0.0);
        for (const char* c = typed; *c; ++c) {
            transport.onKey(*c, 0.0);
        }
        EXPECT_EQ(transport.onKey(kKeyEnter, 0.0).kind, Kind::kNone) << typed;
        // Space was pressed while typing, so it must not have toggled the pause.
        EXPECT_FALSE(transport.paused());
    }
}

TEST(Transport, LoopWrapsOnlyWithBothMarksInOrder) {
    Transport transport;
    transport.onKey('[', 3.0);
    EXPECT_FALSE(transport.wrap(10.0));
    transport.onKey(']', 5.0);
    EXPECT_FALSE(transport.wrap(4.9));
    // B itself already wraps: 4.9 plays on, 5.0 jumps back to A at 3.0.
    EXPECT_EQ(transport.wrap(5.0), 3.0);
    transport.onKey('[', 6.0);  // A after B: no loop
    // 7.0 lies past both marks, so only their order prevents the wrap.
    EXPECT_FALSE(transport.wrap(7.0));
    transport.onKey('\\', 0.0);
    EXPECT_FALSE(transport.markA());
    EXPECT_FALSE(transport.markB());
}

}  // namespace
}  // namespace halvane::studio
