#include "effects2d/warpers/ZoomFeedback.h"

// The one place that picks the variant of the zoom feedback filters: SSE2,
// the x86-64 baseline.

namespace halvane {

void blurFourNeighbours(std::uint32_t* destination, const std::uint32_t* source, int width,
                        int height) {
    sse2::blurFourNeighbours(destination, source, width, height);
}

void halveLayer(std::uint32_t* destination, const std::uint32_t* source, int width, int height) {
    sse2::halveLayer(destination, source, width, height);
}

}  // namespace halvane
