#pragma once

// Splits a span against the depth entries by the material's depth mode and
// draws its visible runs (private to the span drawers).

#include <algorithm>
#include <cstdint>

#include "engine3d/RasterFixed.h"

namespace halvane {

// The span's first depth value and its step per pixel, 8.24: nearest(w * 2^24)
// and nearest(dw/dx * 2^24). Both ends of the span are kept within 0 to
// kDepthMax, so that no entry reaches the stamp bits or borrows from them.
struct DepthRamp {
    std::uint32_t first;
    std::uint32_t step;
};

// The step per pixel before the span's ends are checked: the same for every
// span of a polygon.
inline std::int64_t depthStep(float dw) {
    return nearest(dw * kDepthScale);
}

inline DepthRamp depthRamp(float w, std::int64_t dz, int width) {
    std::int64_t z0 = nearest(w * kDepthScale);
    z0 = std::clamp<std::int64_t>(z0, 0, kDepthMax);
    const std::int64_t last = z0 + dz * (width - 1);
    if (last > kDepthMax || last < 0) {
        dz = (std::clamp<std::int64_t>(last, 0, kDepthMax) - z0) / std::max(width - 1, 1);
    }
    return {static_cast<std::uint32_t>(z0), static_cast<std::uint32_t>(dz)};
}

// Draws a span of n pixels whose depth entries start at `depth`, with w and
// its gradient dw at the first pixel, through run(start, count), which draws
// pixels start to start + count - 1 of it:
//   3 (or no depth buffer): the whole span;
//   1: every entry written, then the whole span;
//   2: runs of hidden pixels (stored entry greater, as unsigned) skipped, runs
//      of visible ones (stored entry less or equal, so the later polygon wins
//      a tie) written and drawn;
//   0: as 2 without writing.
// Entries are compared and stepped as plain 32-bit integers with the frame
// stamp in bits 24-30, so entries of earlier frames are always farther.
template <int DepthMode, typename Run>
inline void drawDepthSplit(std::uint32_t* depth, std::uint32_t stamp, float w, float dw, int n,
                           Run&& run) {
    if constexpr (DepthMode == 3) {
        run(0, n);
    } else {
        const DepthRamp ramp = depthRamp(w, depthStep(dw), n);
        std::uint32_t z = ramp.first | stamp;
        const std::uint32_t dz = ramp.step;
        if constexpr (DepthMode == 1) {
            for (int i = 0; i < n; ++i, z += dz) {
                depth[i] = z;
            }
            run(0, n);
        } else {
            int i = 0;
            while (i < n) {
                while (depth[i] > z) {
                    z += dz;
                    if (++i == n) {
                        return;
                    }
                }
                const int start = i;
                do {
                    if constexpr (DepthMode == 2) {
                        depth[i] = z;
                    }
                    z += dz;
                    ++i;
                } while (i < n && depth[i] <= z);
                run(start, i - start);
            }
        }
    }
}

// A depth mode as a table index: values other than 0-3 draw without depth.
inline int depthIndex(int depthMode) {
    return depthMode >= 0 && depthMode <= 3 ? depthMode : 3;
}

}  // namespace halvane
