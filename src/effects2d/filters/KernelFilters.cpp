#include "effects2d/filters/KernelFilters.h"

#include <cstddef>

namespace halvane {

namespace {

bool overlaps(const std::uint32_t* a, const std::uint32_t* b, std::size_t count) {
    return a < b + count && b < a + count;
}

}  // namespace

// The one place that picks the variant: SSE2 (the x86-64 baseline) when the
// layers do not overlap; in place, the scalar form, whose up and left
// neighbours are already written.
void kernelBlur(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (overlaps(target, source, count)) {
        scalar::kernelBlur(target, source, width, height);
    } else {
        sse2::kernelBlur(target, source, width, height);
    }
}

void antialiasEdges(std::uint32_t* target, const std::uint32_t* source, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (overlaps(target, source, count)) {
        scalar::antialiasEdges(target, source, width, height);
    } else {
        sse2::antialiasEdges(target, source, width, height);
    }
}

}  // namespace halvane
