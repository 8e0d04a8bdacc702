#pragma once

#include <cstdint>

#include "pixels/PixelView32.h"

namespace halvane {

// The soft-edge blend of the disc and ring shapes: each colour channel of a
// faded pixel becomes trunc(f * colour + (1 - f) * pixel), computed in 32-bit
// floats, and its alpha byte 0. Each call runs the SSE2 form, which gives the
// bits of the scalar reference.

// The colour the pixels fade towards, channel by channel (0 .. 255).
struct FadeColour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

// centre[offsets[k]] faded with weight weights[k], for k = 0 .. count - 1;
// every offset stays inside the layer.
void fadeAtOffsets(std::uint32_t* centre, const std::int32_t* offsets, const float* weights,
                   int count, const FadeColour& colour);
// For k = 0 .. count - 1: pixel (x + dx[k], y + dy[k]) of the layer, where it
// lies inside, faded with weight weights[k].
void fadeAtPoints(const PixelView32& layer, int x, int y, const std::int32_t* dx,
                  const std::int32_t* dy, const float* weights, int count,
                  const FadeColour& colour);

// One channel at a time, the reference.
namespace scalar {
void fadeAtOffsets(std::uint32_t* centre, const std::int32_t* offsets, const float* weights,
                   int count, const FadeColour& colour);
void fadeAtPoints(const PixelView32& layer, int x, int y, const std::int32_t* dx,
                  const std::int32_t* dy, const float* weights, int count,
                  const FadeColour& colour);
}  // namespace scalar

// The three channels of a pixel in one register (the x86-64 baseline).
namespace sse2 {
void fadeAtOffsets(std::uint32_t* centre, const std::int32_t* offsets, const float* weights,
                   int count, const FadeColour& colour);
void fadeAtPoints(const PixelView32& layer, int x, int y, const std::int32_t* dx,
                  const std::int32_t* dy, const float* weights, int count,
                  const FadeColour& colour);
}  // namespace sse2

}  // namespace halvane
