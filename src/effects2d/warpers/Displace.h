#pragma once

#include <cstdint>

namespace halvane {

// target[i] = picture[min(max(offsets[i], low), high) + add] for i < count:
// the inner loop of displace, with the clamp range already worked out.
using DisplaceSpan = void (*)(std::uint32_t* target, const std::uint32_t* picture,
                              const std::uint32_t* offsets, std::uint32_t low, std::uint32_t high,
                              std::uint32_t add, int count);

namespace sse2 {
void displaceSpan(std::uint32_t* target, const std::uint32_t* picture, const std::uint32_t* offsets,
                  std::uint32_t low, std::uint32_t high, std::uint32_t add, int count);
}  // namespace sse2

// Hardware gathers; only on processors with AVX2.
namespace avx2 {
void displaceSpan(std::uint32_t* target, const std::uint32_t* picture, const std::uint32_t* offsets,
                  std::uint32_t low, std::uint32_t high, std::uint32_t add, int count);
}  // namespace avx2

// The fastest span for this processor.
DisplaceSpan bestDisplaceSpan();

// target[i] = picture[clamp(shift + offsets[i], 0, pictureCount - 1)] for
// i < count, through span (bestDisplaceSpan() when null). pictureCount >= 1.
void displace(std::uint32_t* target, const std::uint32_t* picture, std::uint32_t pictureCount,
              const std::uint32_t* offsets, std::int64_t shift, int count,
              DisplaceSpan span = nullptr);

}  // namespace halvane
