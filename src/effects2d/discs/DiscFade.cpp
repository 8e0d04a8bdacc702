#include "effects2d/discs/DiscFade.h"

// The one place that picks the fade's variant: SSE2, the x86-64 baseline.

namespace halvane {

void fadeAtOffsets(std::uint32_t* centre, const std::int32_t* offsets, const float* weights,
                   int count, const FadeColour& colour) {
    sse2::fadeAtOffsets(centre, offsets, weights, count, colour);
}

void fadeAtPoints(const PixelView32& layer, int x, int y, const std::int32_t* dx,
                  const std::int32_t* dy, const float* weights, int count,
                  const FadeColour& colour) {
    sse2::fadeAtPoints(layer, x, y, dx, dy, weights, count, colour);
}

}  // namespace halvane
