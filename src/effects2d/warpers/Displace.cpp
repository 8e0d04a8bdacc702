#include "effects2d/warpers/Displace.h"

#include <algorithm>

#include "base/CpuFeatures.h"

namespace halvane {

// The one place that picks the span for this processor.
DisplaceSpan bestDisplaceSpan() {
    static const DisplaceSpan best =
        CpuFeatures::instance().avx2 ? &avx2::displaceSpan : &sse2::displaceSpan;
    return best;
}

void displace(std::uint32_t* target, const std::uint32_t* picture, std::uint32_t pictureCount,
              const std::uint32_t* offsets, std::int64_t shift, int count, DisplaceSpan span) {
    const std::int64_t last = static_cast<std::int64_t>(pictureCount) - 1;
    // shift + offset lands in 0 .. last exactly when the offset lies in
    // lo .. hi; clamping the offset there first keeps the sum in 32 bits.
    const std::int64_t lo = std::max<std::int64_t>(0, -shift);
    const std::int64_t hi = last - shift;
    if (hi < 0 || lo > 0xFFFFFFFFll) {
        std::fill(target, target + count, picture[hi < 0 ? last : 0]);
        return;
    }
    const auto low = static_cast<std::uint32_t>(lo);
    const auto high = static_cast<std::uint32_t>(std::min<std::int64_t>(hi, 0xFFFFFFFFll));
    (span ? span : bestDisplaceSpan())(target, picture, offsets, low, high,
                                       static_cast<std::uint32_t>(shift), count);
}

}  // namespace halvane
