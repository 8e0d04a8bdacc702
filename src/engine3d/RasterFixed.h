#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace halvane {

// Edge positions and texel coordinates are 16.16 fixed point: the integer
// part in the high 16 bits.
inline constexpr int kFrac16 = 16;
inline constexpr float kOne16 = 65536.0f;

// Textured spans are perspective-correct at every 16th pixel and linear in
// between: one division per run.
inline constexpr int kPerspectiveRun = 16;

// Depth entries are 8.24 fixed point of 1/z (larger is nearer) ORed with the
// Zbuffer's frame stamp in bits 24-30. The depth part is kept at most
// kDepthMax, so that a point on the near plane (1/z = 1.0) never sets a stamp
// bit.
inline constexpr float kDepthScale = 16777216.0f;
inline constexpr std::int32_t kDepthMax = 0x00FFFFFF;

// The nearest integer (ties to even), through the processor's conversion: a
// NaN or a value beyond the range gives the lowest value instead of undefined
// behaviour, so garbage geometry costs a wrong pixel, never a fault.
inline std::int32_t nearest(float x) {
    return _mm_cvtss_si32(_mm_set_ss(x));
}
inline std::int64_t nearest64(float x) {
    return _mm_cvtss_si64(_mm_set_ss(x));
}
inline std::int64_t nearest64(double x) {
    return _mm_cvtsd_si64(_mm_set_sd(x));
}

}  // namespace halvane
