/*
 * Draws the windows of a sequencer's entries as coloured bars along a time axis, and converts a
 * column back to a time. Each draw first settles span_, the time that the full width stands for,
 * and places bars, ticks and cursor with the one scale derived from it. timeAt reads the same
 * span_, so it must be given the width of the canvas last drawn for a click to match the picture.
 */
#include "studio/TimelineStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "script/Composite.h"
#include "script/Sequencer.h"

namespace halvane::studio {

namespace {

constexpr std::uint32_t kBackground = 0xff101018u;
constexpr std::uint32_t kAxis = 0xff606070u;
constexpr std::uint32_t kCursor = 0xffff4040u;
constexpr std::uint32_t kLaneColours[TimelineStrip::kMaxLanes] = {
    0xff4080ffu, 0xff40c080u, 0xffc0a040u, 0xffc060c0u, 0xff40c0c0u, 0xffc08060u};

// The inner sequencer of an open composite window, or null.
const Sequencer* innerOf(const Sequencer::Entry& e) {
    if (const auto* composite = dynamic_cast<const Composite*>(e.component)) {
        return &composite->inner();
    }
    if (const auto* composite = dynamic_cast<const FrameDependentComposite*>(e.component)) {
        return &composite->inner();
    }
    return nullptr;
}

// With begin 20, offset 5 and speed 2, inner time 15 lands at outer time 25. speed must not be 0,
// which draw checks before it builds a Mapping.
struct Mapping {
    // outer = begin + (inner - offset) / speed
    double begin = 0.0;
    double offset = 0.0;
    double speed = 1.0;
    double outer(double inner) const { return begin + (inner - offset) / speed; }
};

}  // namespace

// With a span of 60 s, column 300 of 600 gives 30 s. Columns left of the strip give 0, as does a
// width of 0.
double TimelineStrip::timeAt(int x, int width) const {
    return width > 0 ? std::max(0.0, static_cast<double>(x) / width * span_) : 0.0;
}

void TimelineStrip::draw(Canvas canvas, int top, const Sequencer& sequencer, double now) {
    fillRect(canvas, 0, top, canvas.width, kHeight, kBackground);
    // The extra second keeps the cursor inside the right edge once the demo runs past the last
    // known end.
    double last = std::max(kMinSpan, now + 1.0);
    for (int i = 0; i < sequencer.entryCount(); ++i) {
        const float end = sequencer.entry(i).end;
        // Open-ended windows and ends of a day or more are left out, since they would squeeze the
        // other bars into nothing. An end of -1 passes the test but cannot lower the maximum.
        if (std::isfinite(end) && end < 86400.0f) {
            last = std::max(last, static_cast<double>(end));
        }
    }
    span_ = last;
    const double scale = canvas.width / span_;
    auto column = [scale](double t) { return static_cast<int>(std::floor(t * scale)); };

    auto drawBar = [&](int lane, double begin, double end) {
        const int x0 = column(begin);
        // A bar is at least one column wide. At 10 columns per second a window from 12.0 to 12.05
        // s starts and ends in column 120, and would otherwise disappear. An end before the begin,
        // such as -1, also gives a single column.
        const int x1 = end < begin ? x0 + 1 : std::max(x0 + 1, column(end));
        fillRect(canvas, x0, top + 2 + lane * (kLaneHeight + 1), x1 - x0, kLaneHeight,
                 kLaneColours[lane]);
    };

    int lane = 1;
    for (int i = 0; i < sequencer.entryCount(); ++i) {
        const Sequencer::Entry& e = sequencer.entry(i);
        drawBar(0, e.begin, e.end);
        const Sequencer* inner = e.component ? innerOf(e) : nullptr;
        const bool open = e.begin <= now && now < e.end;
        // The lane number also indexes kLaneColours, so composites past the last lane are not
        // drawn. A speed of 0 would divide by zero in Mapping.
        if (inner == nullptr || !open || lane >= kMaxLanes || e.speed == 0.0f) {
            continue;
        }
        const Mapping map{e.begin, e.offset, e.speed};
        for (int j = 0; j < inner->entryCount(); ++j) {
            const Sequencer::Entry& ie = inner->entry(j);
            const double b = std::max<double>(e.begin, map.outer(ie.begin));
            // An inner end of -1 is taken as the start itself, because mapping it like a time
            // would give a meaningless position.
            const double en = ie.end == -1.0f ? b : std::min<double>(e.end, map.outer(ie.end));
            drawBar(lane, b, en);
        }
        ++lane;
    }

    // Axis with a tick every 10 s (every 60 s past ten minutes) and labels.
    const int axisY = top + kHeight - 11;
    fillRect(canvas, 0, axisY, canvas.width, 1, kAxis);
    const double step = span_ > 600.0 ? 60.0 : 10.0;
    for (double t = 0.0; t <= span_; t += step) {
        const int x = column(t);
        fillRect(canvas, x, axisY, 1, 3, kAxis);
        char label[16];
        std::snprintf(label, sizeof label, "%g", t);
        if (x + 2 + kCharWidth * 3 < canvas.width) {
            drawText(canvas, x + 2, axisY + 1, label, kAxis);
        }
    }
    // Drawn last so that the cursor lies over the bars and the axis.
    fillRect(canvas, column(now), top, 1, kHeight, kCursor);
}

}  // namespace halvane::studio
