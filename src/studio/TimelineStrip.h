#pragma once

#include "studio/TextPainter.h"

namespace halvane {
class Sequencer;
}

namespace halvane::studio {

// The timeline strip under the picture: the windows of the top-level script
// on the first lane and those of each open composite (in outer time) on the
// lanes below, along a time axis, with a cursor at the demo time.
class TimelineStrip {
public:
    static constexpr int kHeight = 48;
    static constexpr int kLaneHeight = 5;
    static constexpr int kMaxLanes = 6;
    // The axis spans at least this, or the last window end read so far.
    static constexpr double kMinSpan = 60.0;

    // Draws into the rows [top, top + kHeight) of the canvas.
    void draw(Canvas canvas, int top, const Sequencer& sequencer, double now);
    // The demo time under column x of the last strip drawn.
    double timeAt(int x, int width) const;

private:
    double span_ = kMinSpan;
};

}  // namespace halvane::studio
