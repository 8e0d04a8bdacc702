#pragma once

// How the reference span drawers turn a span's values into 16.16 coordinates for the
// pixel writers (private to them).

#include <algorithm>
#include <cstdint>

#include "engine3d/RasterFixed.h"
#include "engine3d/RasterRecord.h"

namespace halvane::scalar {

// Pixels start to start + count - 1 of a textured span. At the first pixel
// the coordinates are C = a * 65536 / w; each run of n pixels (16, the last
// one fewer) steps them by S = (da/dx * 65536 - C * dw/dx) / w_end, where
// w_end is w at the pixel after the run, so that C + n S lands on the true
// value there. The last run ends at its own end rather than 16 pixels on: w
// extrapolated past the span can reach 0 under strong perspective, and its
// steps would then run wild.
template <typename Writer>
inline void drawPerspectiveRun(const SpanRecord& s, int start, int count) {
    constexpr int K = Writer::kCoordinates;
    const float dw = s.gradients[kValueW];
    const float w = s.values[kValueW] + static_cast<float>(start) * dw;
    const float toTexel = kOne16 / w;
    float c[K];
    float numerator[K];
    for (int k = 0; k < K; ++k) {
        c[k] = (s.values[k] + static_cast<float>(start) * s.gradients[k]) * toTexel;
        numerator[k] = s.gradients[k] * kOne16 - c[k] * dw;
    }
    float wStart = w;
    auto* dst = static_cast<typename Writer::Pixel*>(s.colour) + start;
    while (count > 0) {
        const int n = std::min(count, kPerspectiveRun);
        const float runDw = static_cast<float>(n) * dw;
        const float wEnd = wStart + runDw;
        const float inv = 1.0f / wEnd;
        std::uint32_t ci[K];
        std::int32_t si[K];
        for (int k = 0; k < K; ++k) {
            const float step = numerator[k] * inv;
            ci[k] = static_cast<std::uint32_t>(nearest(c[k]));
            si[k] = nearest(step);
            c[k] += static_cast<float>(n) * step;
            numerator[k] -= step * runDw;
        }
        wStart = wEnd;
        Writer::write(dst, n, ci, si, *s.record);
        dst += n;
        count -= n;
    }
}

// Pixels start to start + count - 1 of a shaded span: C = nearest(a * 65536
// / w) at the first pixel and one step per value, the average up to the
// pixel after the last: S = (da/dx * 65536 - C * dw/dx) / (w + count dw/dx).
template <typename Writer>
inline void drawShadedRun(const SpanRecord& s, int start, int count) {
    constexpr int K = Writer::kCoordinates;
    const float dw = s.gradients[kValueW];
    const float w = s.values[kValueW] + static_cast<float>(start) * dw;
    const float toFixed = kOne16 / w;
    const float inv = 1.0f / (w + static_cast<float>(count) * dw);
    std::uint32_t ci[K];
    std::int32_t si[K];
    for (int k = 0; k < K; ++k) {
        const std::int32_t c =
            nearest((s.values[k] + static_cast<float>(start) * s.gradients[k]) * toFixed);
        ci[k] = static_cast<std::uint32_t>(c);
        si[k] = nearest((s.gradients[k] * kOne16 - static_cast<float>(c) * dw) * inv);
    }
    Writer::write(static_cast<typename Writer::Pixel*>(s.colour) + start, count, ci, si, *s.record);
}

}  // namespace halvane::scalar
