/*
 * Draws a line as pairs of neighbouring pixels whose colours come from a ramp, weighted by how far
 * the line lies between them. drawAntialiasedLine() shortens the line to the window with
 * clipLine(), then rasterLine() walks its longer axis in 16.16 fixed point and collects address
 * and colour pairs, which plotPairs() writes through the render mode. The row table and the pair
 * buffer are shared by all lines, so two lines must not be rasterised at the same time.
 */
#include "pixels/AntialiasedLine.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "pixels/RenderMode.h"

namespace halvane {

namespace {

// Pairs handed to plotPairs in one batch; longer lines flush several times.
constexpr int kPairBatch = 4096;
// Coordinates beyond this are treated as nonsense by the rasteriser (a clipped
// line never comes near it).
constexpr float kMaxCoordinate = 16777216.0f;

// Row offsets y * pitch of the layer drawn last.
struct RowTable {
    std::vector<std::int64_t> rows;
    int pitch = -1;
    bool dirty = true;

    // Gives the start offset of each row, in pixels. The table only grows, so a lower layer of the
    // same width reuses it; a new width refills every row, since each offset depends on it.
    const std::int64_t* forLayer(int width, int height) {
        if (dirty || pitch != width || static_cast<int>(rows.size()) < height) {
            if (static_cast<int>(rows.size()) < height) {
                rows.resize(static_cast<std::size_t>(height));
            }
            for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
                rows[static_cast<std::size_t>(y)] = static_cast<std::int64_t>(y) * width;
            }
            pitch = width;
            dirty = false;
        }
        return rows.data();
    }
};

RowTable rowTable;
// Each PairSink fills this from index 0, so only one sink may be collecting at a time.
LinePair pairBuffer[kPairBatch];

// Outcode of the rounded-up point, computed on floats so that huge values
// need no integer conversion.
int outcodeCeil(float x, float y, const ClipWindow& clip) {
    const float cx = std::ceil(x);
    const float cy = std::ceil(y);
    int code = 0;
    if (cy < static_cast<float>(clip.yMin)) {
        code |= ClipWindow::kAboveMin;
    } else if (cy > static_cast<float>(clip.yMax)) {
        code |= ClipWindow::kBelowMax;
    }
    if (cx < static_cast<float>(clip.xMin)) {
        code |= ClipWindow::kLeftOfMin;
    } else if (cx > static_cast<float>(clip.xMax)) {
        code |= ClipWindow::kRightOfMax;
    }
    return code;
}

bool finite(const AntialiasedLine& l) {
    return std::isfinite(l.x0) && std::isfinite(l.y0) && std::isfinite(l.x1) && std::isfinite(l.y1);
}

// Moves one end point onto the window edges named by its original code. The
// distances are measured from the point's rounded-up coordinates.
void moveEnd(float& x, float& y, int code, float dydx, float dxdy, const ClipWindow& clip) {
    // Both are taken before either coordinate changes. For x = -2.5, xMin = 0 and a dydx of 0.5,
    // cx is -2, so y grows by 2 * 0.5 = 1 and x becomes 0.
    const float cx = std::ceil(x);
    const float cy = std::ceil(y);
    if (code & ClipWindow::kLeftOfMin) {
        y += (static_cast<float>(clip.xMin) - cx) * dydx;
        x = static_cast<float>(clip.xMin);
    } else if (code & ClipWindow::kRightOfMax) {
        y += (static_cast<float>(clip.xMax) - cx) * dydx;
        x = static_cast<float>(clip.xMax);
    }
    if (code & ClipWindow::kAboveMin) {
        x += (static_cast<float>(clip.yMin) - cy) * dxdy;
        y = static_cast<float>(clip.yMin);
    } else if (code & ClipWindow::kBelowMax) {
        x += (static_cast<float>(clip.yMax) - cy) * dxdy;
        y = static_cast<float>(clip.yMax);
    }
}

// Collects pairs and flushes them to plotPairs in batches.
class PairSink {
public:
    explicit PairSink(int mode) : mode_(mode) {}
    // Writes the pairs still waiting. A line with 6000 pairs flushes 4096 while it is being
    // collected and the other 1904 here.
    ~PairSink() { flush(); }
    void add(std::uint32_t* address, std::uint32_t colour) {
        if (count_ == kPairBatch) {
            flush();
        }
        pairBuffer[count_++] = LinePair{address, colour};
        ++total_;
    }
    int total() const { return total_; }

private:
    void flush() {
        if (count_ > 0) {
            plotPairs(pairBuffer, count_, mode_);
            count_ = 0;
        }
    }
    int mode_;
    int count_ = 0;
    int total_ = 0;
};

// One walk along the major axis. `major*` is the walked coordinate, `minor*`
// the interpolated one; `emit(step, minorInteger, f)` writes the two pixels.
template <typename Emit>
void walk(float majorNear, float minorNear, float majorFar, float minorFar, int limit,
          Emit&& emit) {
    const float firstF = std::ceil(majorNear);
    const float lastF = std::ceil(majorFar);
    // Also guards the division below: when the rounded ends differ, majorFar - majorNear is above
    // zero.
    if (!(lastF > firstF)) {
        return;
    }
    const float slopeF = 65536.0f * (minorFar - minorNear) / (majorFar - majorNear);
    const std::int64_t slope = static_cast<std::int64_t>(slopeF);
    // Starts at the minor position of the first whole step, not of the end point, so the
    // fractional start does not shift the line. Coordinates reach 2^24, and times 65536 that is
    // 2^40, which needs 64 bits.
    std::int64_t pos =
        static_cast<std::int64_t>((firstF - majorNear) * slopeF + 65536.0f * minorNear);
    std::int64_t first = static_cast<std::int64_t>(firstF);
    std::int64_t last = static_cast<std::int64_t>(lastF);  // exclusive
    // Steps outside the layer along the major axis are skipped, not drawn.
    if (first < 0) {
        // Advances the position by the skipped steps, so the visible part keeps its place.
        pos += slope * (-first);
        first = 0;
    }
    if (last > limit) {
        last = limit;
    }
    for (std::int64_t m = first; m < last; ++m) {
        const std::int64_t mi = pos >> 16;  // floor, also for negative positions
        // Keeps the top five bits of the fraction, giving 0 to 31 as a ramp index.
        const int f = static_cast<int>((pos & 0xFF00) >> 11);
        emit(static_cast<int>(m), mi, f);
        pos += slope;
    }
}

}  // namespace

// Entry 0 is `from`, and later entries move towards `to` in steps of 1/32; the top byte stays that
// of `from`. A channel going from 200 to 100 has -800 >> 5 = -25 at k = 8, so 175.
ColourRamp buildColourRamp(std::uint32_t to, std::uint32_t from) {
    ColourRamp ramp{};
    const int shifts[3] = {16, 8, 0};
    for (int k = 0; k < kColourRampSize; ++k) {
        std::uint32_t entry = from & 0xFF000000u;
        for (int s : shifts) {
            const int a = static_cast<int>((from >> s) & 0xFF);
            const int b = static_cast<int>((to >> s) & 0xFF);
            // trunc(a + (b - a) * k / 32): the sum is never negative, so this is
            // a floor, and the arithmetic shift floors the negative steps.
            const int v = a + (((b - a) * k) >> 5);
            entry |= static_cast<std::uint32_t>(v & 0xFF) << s;
        }
        ramp[static_cast<std::size_t>(k)] = entry;
    }
    return ramp;
}

// Returns true when nothing is left to draw. Otherwise the end points in `line` may have been
// moved into the window.
bool clipLine(AntialiasedLine& line, const ClipWindow& clip) {
    if (!finite(line)) {
        return true;
    }
    const int code0 = outcodeCeil(line.x0, line.y0, clip);
    const int code1 = outcodeCeil(line.x1, line.y1, clip);
    // Both ends lie beyond the same edge, so no part of the line can cross the window.
    if (code0 & code1) {
        return true;
    }
    if ((code0 | code1) == 0) {
        return false;
    }
    const float dx = line.x1 - line.x0;
    const float dy = line.y1 - line.y0;
    // A zero dx gives an unusable dydx, but then both ends share their x code: it is either zero
    // or already rejected above. The same holds for dy and dxdy.
    const float dydx = dy / dx;
    const float dxdy = dx / dy;
    if (code0 != 0) {
        moveEnd(line.x0, line.y0, code0, dydx, dxdy, clip);
    }
    if (code1 != 0) {
        moveEnd(line.x1, line.y1, code1, dydx, dxdy, clip);
    }
    // Huge coordinates can overflow in the differences or the moves.
    if (!finite(line)) {
        return true;
    }
    return outcodeCeil(line.x0, line.y0, clip) != 0 || outcodeCeil(line.x1, line.y1, clip) != 0;
}

void rasterLine(AntialiasedLine& line, Layer32bpp& layer) {
    // Cleared first so that every early return reports no pairs.
    line.entryCount = 0;
    if (!finite(line) || line.ramp == nullptr || layer.pixels == nullptr) {
        return;
    }
    if (std::fabs(line.x0) > kMaxCoordinate || std::fabs(line.y0) > kMaxCoordinate ||
        std::fabs(line.x1) > kMaxCoordinate || std::fabs(line.y1) > kMaxCoordinate) {
        return;
    }
    const int width = layer.width;
    const int height = layer.height;
    if (width <= 0 || height <= 0) {
        return;
    }
    const std::int64_t* rows = rowTable.forLayer(width, height);
    std::uint32_t* base = layer.pixels32();
    const std::uint32_t* ramp = line.ramp;
    PairSink sink(line.mode);

    const float dx = line.x1 - line.x0;
    const float dy = line.y1 - line.y0;
    // Walking the longer axis keeps the slope within one pixel per step, so the line has no gaps;
    // an exact diagonal goes by rows.
    if (std::fabs(dy) >= std::fabs(dx)) {
        const bool forward = line.y0 <= line.y1;
        const float yn = forward ? line.y0 : line.y1;
        const float xn = forward ? line.x0 : line.x1;
        const float yf = forward ? line.y1 : line.y0;
        const float xf = forward ? line.x1 : line.x0;
        walk(yn, xn, yf, xf, height, [&](int y, std::int64_t xi, int f) {
            std::uint32_t* row = base + rows[y];
            // The unsigned comparison tests both bounds at once, as a negative value wraps to a
            // huge one. With xi = -1 only the pixel at column 0 is added.
            if (static_cast<std::uint64_t>(xi + 1) < static_cast<std::uint64_t>(width)) {
                sink.add(row + xi + 1, ramp[f]);
            }
            if (static_cast<std::uint64_t>(xi) < static_cast<std::uint64_t>(width)) {
                // The two indices add up to 31, so as the line moves towards the next pixel, that
                // one gains what this one loses.
                sink.add(row + xi, ramp[31 - f]);
            }
        });
    } else {
        const bool forward = line.x0 <= line.x1;
        const float xn = forward ? line.x0 : line.x1;
        const float yn = forward ? line.y0 : line.y1;
        const float xf = forward ? line.x1 : line.x0;
        const float yf = forward ? line.y1 : line.y0;
        // The walk is limited to the width here, so the row is what needs checking, before it
        // indexes the table.
        walk(xn, yn, xf, yf, width, [&](int x, std::int64_t yi, int f) {
            if (static_cast<std::uint64_t>(yi + 1) < static_cast<std::uint64_t>(height)) {
                sink.add(base + rows[yi + 1] + x, ramp[f]);
            }
            if (static_cast<std::uint64_t>(yi) < static_cast<std::uint64_t>(height)) {
                sink.add(base + rows[yi] + x, ramp[31 - f]);
            }
        });
    }
    line.entryCount = sink.total();
}

// Addresses are used as given, so the caller must keep them inside the layer, as rasterLine()
// does.
void plotPairs(const LinePair* pairs, int count, int mode) {
    mode = validRenderMode(mode);
    if (mode == kModeOff) {
        return;
    }
    if (mode == kModeNormal) {
        for (int i = 0; i < count; ++i) {
            *pairs[i].address = pairs[i].colour;
        }
        return;
    }
    // The new colour is the first operand and the pixel already there the second.
    const PixelOp op = modeTable[static_cast<std::size_t>(mode)];
    for (int i = 0; i < count; ++i) {
        *pairs[i].address = op(pairs[i].colour, *pairs[i].address);
    }
}

void drawAntialiasedLine(AntialiasedLine& line, Layer32bpp& layer, const ClipWindow& clip) {
    if (clipLine(line, clip)) {
        // clipLine() leaves the count alone, so without this a hidden line would keep that of its
        // previous draw.
        line.entryCount = 0;
        return;
    }
    rasterLine(line, layer);
}

// Forces a refill at the next line drawn; a changed width or a greater height is noticed without
// this call.
void invalidateLineRowTable() {
    rowTable.dirty = true;
}

}  // namespace halvane
