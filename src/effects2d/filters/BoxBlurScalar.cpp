/*
 * Blurs a 32-bit image with a wrapping box in plain integer code. A line is blurred by keeping the
 * three channel sums of the current window, writing the averages looked up in the state's table,
 * then adding the pixel that enters and subtracting the one that leaves. The column pass does this
 * for a whole row of columns at a time, with its sums held in the state. The two direct passes add
 * up each window afresh and so depend on none of the sliding steps. The radius and its table must
 * be set before a pass runs.
 */
#include "effects2d/filters/BoxBlur.h"

#include <algorithm>
#include <cstddef>

namespace halvane::scalar {

namespace {

// 0x00RRGGBB from the three table entries of the channel sums.
inline std::uint32_t pack(const std::int32_t* table, std::int32_t b, std::int32_t g,
                          std::int32_t r) {
    // A window of 2n pixels sums to at most 255 * 2n, so each entry fits a byte and the shifted
    // values cannot overlap. With n = 2 a blue sum of 1020 gives 255. The top byte stays 0: source
    // alpha is not carried over.
    return static_cast<std::uint32_t>(table[b]) | static_cast<std::uint32_t>(table[g]) << 8 |
           static_cast<std::uint32_t>(table[r]) << 16;
}

// Channel sums of the current window. A pixel may be subtracted only after it was added, or a sum
// could go negative and index in front of the table.
struct Sums {
    std::int32_t b = 0, g = 0, r = 0;
    void add(std::uint32_t p) {
        b += p & 0xFF;
        g += (p >> 8) & 0xFF;
        r += (p >> 16) & 0xFF;
    }
    void sub(std::uint32_t p) {
        b -= p & 0xFF;
        g -= (p >> 8) & 0xFF;
        r -= (p >> 16) & 0xFF;
    }
};

// One line of `count` pixels `step` apart, output `outStep` apart. The window
// of x is x - n .. x + n - 1, wrapped. When 2n fits the line the wrapped
// indices are split into three stretches so no index needs a test.
void blurLine(std::uint32_t* out, std::ptrdiff_t outStep, const std::uint32_t* in,
              std::ptrdiff_t step, int count, int n, const std::int32_t* table) {
    Sums s;
    if (2 * n <= count) {
        // The window of x = 0 is the first n pixels and the last n. With count 8 and n 2 these are
        // 0, 1 and 6, 7.
        for (int x = 0; x < n; ++x) {
            s.add(in[x * step]);
            s.add(in[(count - n + x) * step]);
        }
        // Here the leaving pixel is still at the far end of the line. In the example, x = 0 is
        // written, then pixel 2 enters and pixel 6 leaves, which makes 7, 0, 1, 2, the window of x
        // = 1.
        int x = 0;
        for (; x < n; ++x) {
            out[x * outStep] = pack(table, s.b, s.g, s.r);
            s.add(in[(x + n) * step]);
            s.sub(in[(count - n + x) * step]);
        }
        // Both indices are inside the line as they stand. This stretch is empty when 2n equals
        // count.
        for (; x < count - n; ++x) {
            out[x * outStep] = pack(table, s.b, s.g, s.r);
            s.add(in[(x + n) * step]);
            s.sub(in[(x - n) * step]);
        }
        // Now the entering pixel wraps to the start: at x = 6 pixel 0 enters and pixel 4 leaves.
        for (; x < count; ++x) {
            out[x * outStep] = pack(table, s.b, s.g, s.r);
            s.add(in[(x + n - count) * step]);
            s.sub(in[(x - n) * step]);
        }
        return;
    }
    // A window longer than the line wraps more than once.
    auto wrap = [count](int i) { return ((i % count) + count) % count; };
    // A pixel counts once for each time the window covers it: with count 3 and n 4 the offsets -4
    // .. 3 read 2, 0, 1, 2, 0, 1, 2, 0. There are still 2n terms, so the table's divisor holds.
    for (int j = -n; j < n; ++j) {
        s.add(in[wrap(j) * step]);
    }
    for (int x = 0; x < count; ++x) {
        out[x * outStep] = pack(table, s.b, s.g, s.r);
        s.add(in[wrap(x + n) * step]);
        s.sub(in[wrap(x - n) * step]);
    }
}

// The sum of one window, straight from the definition.
std::uint32_t windowAt(const std::uint32_t* in, std::ptrdiff_t step, int count, int x, int n,
                       const std::int32_t* table) {
    Sums s;
    // The remainder of a negative index is not positive in C++, hence the added count: -1 in a
    // line of 8 becomes 7.
    for (int j = x - n; j < x + n; ++j) {
        s.add(in[(((j % count) + count) % count) * step]);
    }
    return pack(table, s.b, s.g, s.r);
}

}  // namespace

void blurRows(const BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
              int sourceWidth) {
    const int width = state.width, height = state.height, radius = state.radius;
    for (int y = 0; y < height; ++y) {
        blurLine(target + static_cast<std::ptrdiff_t>(y) * width, 1,
                 source + static_cast<std::ptrdiff_t>(y) * sourceWidth, 1, width, radius,
                 state.table.get());
    }
}

void blurColumns(BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
                 int sourceWidth) {
    const int width = state.width, height = state.height;
    const int n = state.radius;
    const std::int32_t* t = state.table.get();
    // The row indices further down wrap only once, so longer windows go through blurLine, one
    // column at a time.
    if (2 * n > height) {
        for (int x = 0; x < width; ++x) {
            blurLine(target + x, width, source + x, sourceWidth, height, n, t);
        }
        return;
    }
    // Row by row with one running sum per column: each column sees the same
    // reads and writes, in the same order, as a pass down that column alone.
    std::int32_t* sums = state.columnSums.get();
    auto row = [&](int y) { return source + static_cast<std::ptrdiff_t>(y) * sourceWidth; };
    // The buffer keeps the sums of the previous call, so it is cleared first.
    std::fill(sums, sums + 3 * width, 0);
    for (int j = 0; j < n; ++j) {
        // The first and last n rows form the window of row 0: for height 8 and n 2, rows 0, 6, 1,
        // 7.
        for (const int y : {j, height - n + j}) {
            const std::uint32_t* in = row(y);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = in[x];
                sums[3 * x] += p & 0xFF;
                sums[3 * x + 1] += (p >> 8) & 0xFF;
                sums[3 * x + 2] += (p >> 16) & 0xFF;
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        // With height 8 and n 2, row 7 takes in row 1 and row 0 drops row 6.
        const int entering = y + n < height ? y + n : y + n - height;
        const int leaving = y - n >= 0 ? y - n : y - n + height;
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * width;
        const std::uint32_t* add = row(entering);
        const std::uint32_t* sub = row(leaving);
        for (int x = 0; x < width; ++x) {
            std::int32_t* s = sums + 3 * x;
            // The sums belong to row y until the update below moves them on to y + 1, so the pixel
            // has to be written first.
            out[x] = pack(t, s[0], s[1], s[2]);
            const std::uint32_t a = add[x];
            const std::uint32_t d = sub[x];
            // The difference is taken signed because the leaving byte may be the larger one.
            s[0] += static_cast<std::int32_t>(a & 0xFF) - static_cast<std::int32_t>(d & 0xFF);
            s[1] += static_cast<std::int32_t>((a >> 8) & 0xFF) -
                    static_cast<std::int32_t>((d >> 8) & 0xFF);
            s[2] += static_cast<std::int32_t>((a >> 16) & 0xFF) -
                    static_cast<std::int32_t>((d >> 16) & 0xFF);
        }
    }
}

// Reads 2n pixels for each output pixel, so unlike the sliding pass its cost grows with the
// radius.
void blurRowsDirect(const BoxBlurState& state, std::uint32_t* target, const std::uint32_t* source,
                    int sourceWidth) {
    const int width = state.width, height = state.height, radius = state.radius;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            target[y * width + x] = windowAt(source + static_cast<std::ptrdiff_t>(y) * sourceWidth,
                                             1, width, x, radius, state.table.get());
        }
    }
}

// The position along the line is y and the step is the source stride, so windowAt walks down
// column x.
void blurColumnsDirect(const BoxBlurState& state, std::uint32_t* target,
                       const std::uint32_t* source, int sourceWidth) {
    const int width = state.width, height = state.height, radius = state.radius;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            target[y * width + x] =
                windowAt(source + x, sourceWidth, height, y, radius, state.table.get());
        }
    }
}

}  // namespace halvane::scalar
