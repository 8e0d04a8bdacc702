#pragma once

#include <cstdint>

namespace halvane {

// target[i] = picture[min(max(offsets[i], low), high) + add] for i < count:
// the inner loop of displace, with the clamp range already worked out.
using DisplaceSpan = void (*)(std::uint32_t* target, const std::uint32_t* picture,
                              const std::uint32_t* offsets, std::uint32_t low, std::uint32_t high,
                              std::uint32_t add, int count);

// The fastest span for this processor: AVX2 gathers where the processor has
// them, SSE2 otherwise.
DisplaceSpan bestDisplaceSpan();

// target[i] = picture[clamp(shift + offsets[i], 0, pictureCount - 1)] for
// i < count, through span (bestDisplaceSpan() when null). pictureCount >= 1.
void displace(std::uint32_t* target, const std::uint32_t* picture, std::uint32_t pictureCount,
              const std::uint32_t* offsets, std::int64_t shift, int count,
              DisplaceSpan span = nullptr);

// The spans, all giving the same pixels. One pixel at a time, the reference:
namespace scalar {
void displaceSpan(std::uint32_t* target, const std::uint32_t* picture, const std::uint32_t* offsets,
                  std::uint32_t low, std::uint32_t high, std::uint32_t add, int count);
}  // namespace scalar

// The clamp four offsets at a time, four scalar loads (the x86-64 baseline).
namespace sse2 {
void displaceSpan(std::uint32_t* target, const std::uint32_t* picture, const std::uint32_t* offsets,
                  std::uint32_t low, std::uint32_t high, std::uint32_t add, int count);
}  // namespace sse2

// Eight offsets at a time and hardware gathers; only on processors with AVX2.
namespace avx2 {
void displaceSpan(std::uint32_t* target, const std::uint32_t* picture, const std::uint32_t* offsets,
                  std::uint32_t low, std::uint32_t high, std::uint32_t add, int count);
}  // namespace avx2

}  // namespace halvane
