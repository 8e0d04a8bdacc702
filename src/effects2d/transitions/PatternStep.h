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

// Each front runs its SSE2 form; the scalar forms are the reference they
// match bit for bit.
// Hard front: a pixel flips to the buffer once its pattern byte is at most
// the low 8 bits of trunc(256 t).
void patternStepBool(std::uint32_t* target, const PatternState& state, int threshold);
// Glowing front 2r + 1 levels wide around thr, lit by palette entry 128 + k
// through the saturating add of mode 33.
void patternStepAdd(std::uint32_t* target, const PatternState& state, int threshold, int radius);
// Soft front: pattern bytes thr - 32 .. thr drawn with render mode thr - p.
void patternStepAlpha(std::uint32_t* target, const PatternState& state, int threshold);

// One pixel at a time, the reference.
namespace scalar {
void patternStepBool(std::uint32_t* target, const PatternState& state, int threshold);
void patternStepAdd(std::uint32_t* target, const PatternState& state, int threshold, int radius);
void patternStepAlpha(std::uint32_t* target, const PatternState& state, int threshold);
}  // namespace scalar

// Four pixels at a time (sixteen for the hard front): kept and copied pixels
// with masks, the front pixels of a group one by one (soft) or with a
// four-entry palette gather and the packed add (glowing). The x86-64
// baseline.
namespace sse2 {
void patternStepBool(std::uint32_t* target, const PatternState& state, int threshold);
void patternStepAdd(std::uint32_t* target, const PatternState& state, int threshold, int radius);
void patternStepAlpha(std::uint32_t* target, const PatternState& state, int threshold);
}  // namespace sse2

}  // namespace halvane
