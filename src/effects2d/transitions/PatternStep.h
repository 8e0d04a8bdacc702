#pragma once

#include <cstdint>

#include "pixels/Layer32bpp.h"

namespace halvane {

// The target's size at creation and what the transitions read: the buffer
// (with its own width as stride) and the pattern, addressed with the target's
// width. Creation checks that both hold at least W x H pixels.
struct PatternState {
    std::int32_t width;
    std::int32_t height;
    const std::uint32_t* bufferPixels = nullptr;
    std::int32_t bufferWidth = 0;
    std::int32_t bufferHeight = 0;
    const std::uint8_t* patternPixels = nullptr;
    const std::uint32_t* palette = nullptr;

    void refreshBuffer(const Layer32bpp& buffer);
};

// Hard front: a pixel flips to the buffer once its pattern byte is at most
// the low 8 bits of trunc(256 t).
void patternStepBool(std::uint32_t* target, const PatternState& state, int threshold);
void patternStepBoolScalar(std::uint32_t* target, const PatternState& state, int threshold);
// Glowing front 2r + 1 levels wide around thr, lit by palette entry 128 + k
// through the saturating add of mode 33.
void patternStepAdd(std::uint32_t* target, const PatternState& state, int threshold, int radius);
void patternStepAddScalar(std::uint32_t* target, const PatternState& state, int threshold,
                          int radius);
// Soft front: pattern bytes thr - 32 .. thr drawn with render mode thr - p.
void patternStepAlpha(std::uint32_t* target, const PatternState& state, int threshold);
void patternStepAlphaScalar(std::uint32_t* target, const PatternState& state, int threshold);
// The SSE2 forms above take four pixels at a time: kept and copied pixels
// with masks, the front pixels of a group one by one (Alpha) or with a
// four-entry palette gather and the packed add (Add).

}  // namespace halvane
