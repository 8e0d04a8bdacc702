#include "effects2d/filters/BoxBlur.h"

#include <algorithm>
#include <cstddef>

namespace halvane {

BoxBlurState::BoxBlurState(int w, int h, bool sharedLayers)
    : width(w),
      height(h),
      table(new std::int32_t[kTableSize]),
      columnSums(new std::int32_t[static_cast<std::size_t>(3) * w]),
      laneSums(new std::uint16_t[static_cast<std::size_t>(4) * w]) {
    if (sharedLayers) {
        sourceCopy.reset(new std::uint32_t[static_cast<std::size_t>(w) * h]);
    }
    setRadius(4);
}

void BoxBlurState::setRadius(int n) {
    n = std::clamp(n, 1, kMaxRadius);
    if (n == radius) {
        return;
    }
    radius = n;
    // Entry k = k / 2n, the window mean. A table of trunc(k * float(1 / 2n))
    // would be the same except at exact multiples for the twelve radii whose
    // float reciprocal rounds down (25, 29, 31, ...), where a uniform picture
    // would lose one level per channel.
    const int span = 2 * n;
    for (int q = 0, k = 0; k <= 510 * n; ++q) {
        for (int j = 0; j < span && k <= 510 * n; ++j, ++k) {
            table[k] = q & 255;
        }
    }
    // With 2^j <= 2n < 2^(j+1), a multiplier ceil(2^(16+p) / 2n) below 2^16
    // and p = j (j - 1 for a power of two) is exact for k <= 255 * 2n.
    int j = 0;
    while ((2 << j) <= span) {
        ++j;
    }
    divisorShift = (span == (1 << j)) ? j - 1 : j;
    divisorMultiplier = static_cast<std::uint16_t>(((1u << (16 + divisorShift)) + span - 1) / span);
}

const std::uint32_t* BoxBlurState::unshared(const std::uint32_t* target,
                                            const std::uint32_t* source, int& sourceWidth) {
    const std::uint32_t* sourceEnd =
        source + static_cast<std::ptrdiff_t>(height - 1) * sourceWidth + width;
    const std::uint32_t* targetEnd = target + static_cast<std::ptrdiff_t>(height) * width;
    if (sourceEnd <= target || targetEnd <= source) {
        return source;
    }
    if (!sourceCopy) {
        // Only for callers that did not say so at construction.
        sourceCopy.reset(new std::uint32_t[static_cast<std::size_t>(width) * height]);
    }
    for (int y = 0; y < height; ++y) {
        std::copy(source + static_cast<std::ptrdiff_t>(y) * sourceWidth,
                  source + static_cast<std::ptrdiff_t>(y) * sourceWidth + width,
                  sourceCopy.get() + static_cast<std::ptrdiff_t>(y) * width);
    }
    sourceWidth = width;
    return sourceCopy.get();
}

// The one place that picks the passes' variant: SSE2, the x86-64 baseline.
void BoxBlurState::blurRows(std::uint32_t* target, const std::uint32_t* source, int sourceWidth) {
    source = unshared(target, source, sourceWidth);
    sse2::blurRows(*this, target, source, sourceWidth);
}

void BoxBlurState::blurColumns(std::uint32_t* target, const std::uint32_t* source,
                               int sourceWidth) {
    source = unshared(target, source, sourceWidth);
    sse2::blurColumns(*this, target, source, sourceWidth);
}

}  // namespace halvane
