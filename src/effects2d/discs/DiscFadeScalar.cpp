/*
 * Blends a colour into chosen pixels of a 32-bit layer with plain scalar arithmetic. Both loops
 * pass their pixels to one helper and differ in how they find them: one takes address offsets
 * unchecked, the other takes coordinates and skips those outside the layer.
 */
#include "effects2d/discs/DiscFade.h"

#include <cstddef>

namespace halvane::scalar {

namespace {

inline std::uint32_t fadePixel(std::uint32_t d, float f, const FadeColour& colour) {
    const float g = 1.0f - f;
    auto channel = [&](float c, int shift) {
        // With f = 0.25, c = 200 and a channel of 101, v = 50 + 75.75 = 125.75, stored as 125.
        const float v = f * c + g * static_cast<float>((d >> shift) & 0xFF);
        int i = static_cast<int>(v);
        i = i < 0 ? 0 : (i > 255 ? 255 : i);
        return static_cast<std::uint32_t>(i) << shift;
    };
    return channel(colour.red, 16) | channel(colour.green, 8) | channel(colour.blue, 0);
}

}  // namespace

void fadeAtOffsets(std::uint32_t* centre, const std::int32_t* offsets, const float* weights,
                   int count, const FadeColour& colour) {
    for (int k = 0; k < count; ++k) {
        std::uint32_t& d = centre[offsets[k]];
        d = fadePixel(d, weights[k], colour);
    }
}

void fadeAtPoints(const PixelView32& layer, int x, int y, const std::int32_t* dx,
                  const std::int32_t* dy, const float* weights, int count,
                  const FadeColour& colour) {
    for (int k = 0; k < count; ++k) {
        const int px = x + dx[k];
        const int py = y + dy[k];
        // A negative coordinate becomes a huge unsigned value, so one comparison per axis rejects
        // both sides.
        if (static_cast<unsigned>(px) < static_cast<unsigned>(layer.width) &&
            static_cast<unsigned>(py) < static_cast<unsigned>(layer.height)) {
            std::uint32_t& d = layer.row(py)[px];
            d = fadePixel(d, weights[k], colour);
        }
    }
}

}  // namespace halvane::scalar
