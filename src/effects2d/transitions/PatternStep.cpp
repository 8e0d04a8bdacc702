#include "effects2d/transitions/PatternStep.h"

namespace halvane {

void PatternState::refreshBuffer(const Layer32bpp& buffer) {
    bufferPixels = buffer.pixels32();
    bufferWidth = buffer.width;
    bufferHeight = buffer.height;
}

// The one place that picks the fronts' variant: SSE2, the x86-64 baseline.
void patternStepBool(std::uint32_t* target, const PatternState& state, int threshold) {
    sse2::patternStepBool(target, state, threshold);
}

void patternStepAdd(std::uint32_t* target, const PatternState& state, int threshold, int radius) {
    sse2::patternStepAdd(target, state, threshold, radius);
}

void patternStepAlpha(std::uint32_t* target, const PatternState& state, int threshold) {
    sse2::patternStepAlpha(target, state, threshold);
}

}  // namespace halvane
