/*
 * Works out once which pixels of the top left corner lie outside the rounding circle, and paints
 * them in all four corners by mirroring the coordinates. The square roots are taken only in the
 * constructor; draw just walks the two lists, so it can be repeated on any target of the same
 * size.
 */
#include "effects2d/noise/CornerMask.h"

#include <algorithm>
#include <cmath>

namespace halvane {

// The radius is cut to 64 because it bounds the index into profile. A radius of 0 or less leaves
// both lists empty, and draw then writes nothing.
CornerMask::CornerMask(int w, int h, std::uint32_t c, int r)
    : width(w),
      height(h),
      red(static_cast<float>((c >> 16) & 0xFF)),
      green(static_cast<float>((c >> 8) & 0xFF)),
      blue(static_cast<float>(c & 0xFF)),
      colour(c),
      radius(std::min(r, kMaxRadius)) {
    const float fr = static_cast<float>(radius);
    for (int y = 0; y < radius; ++y) {
        const float dy = fr - static_cast<float>(y);
        // The column where the circle starts in this row. For radius 10, row 0 gives 10 and row 5
        // gives 10 - 8.66, cut to 1.
        profile[y] = static_cast<std::int32_t>(fr - std::sqrt(fr * fr - dy * dy));
    }
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x <= profile[y]; ++x) {
            const float dx = static_cast<float>(x - radius), dy = static_cast<float>(y - radius);
            const float d = std::sqrt(dy * dy + dx * dx);
            // Inside the rounded rectangle, or outside a target smaller than
            // the corner.
            if (d <= fr || x >= width || y >= height) {
                continue;
            }
            // For radius 10 in row 5, column 1 is 10.30 from the circle's centre and keeps about
            // 0.70 of the old pixel, while column 0 at 11.18 is solid.
            if (d - fr < 1.0f) {
                edges.push_back({x, y, 1.0f - (d - fr)});
            } else {
                solids.push_back({x, y, 0});
            }
        }
    }
    edgeCount = static_cast<std::int32_t>(edges.size());
    solidCount = static_cast<std::int32_t>(solids.size());
}

void CornerMask::draw(std::uint32_t* target) const {
    auto at = [&](int x, int y) -> std::uint32_t& {
        return target[static_cast<std::ptrdiff_t>(y) * width + x];
    };
    for (const SolidPixel& s : solids) {
        at(s.x, s.y) = colour;
        at(s.x, height - 1 - s.y) = colour;
        at(width - 1 - s.x, s.y) = colour;
        at(width - 1 - s.x, height - 1 - s.y) = colour;
    }
    for (const EdgePixel& e : edges) {
        const float w = e.weight, rest = 1.0f - e.weight;
        auto blendPixel = [&](std::uint32_t& p) {
            const auto r =
                static_cast<std::uint32_t>(static_cast<float>((p >> 16) & 0xFF) * w + rest * red);
            const auto g =
                static_cast<std::uint32_t>(static_cast<float>((p >> 8) & 0xFF) * w + rest * green);
            const auto b =
                static_cast<std::uint32_t>(static_cast<float>(p & 0xFF) * w + rest * blue);
            // The two shares add up to 1, so each channel stays within a byte; the top byte of a
            // blended pixel is 0.
            p = r << 16 | g << 8 | b;
        };
        blendPixel(at(e.x, e.y));
        blendPixel(at(e.x, height - 1 - e.y));
        blendPixel(at(width - 1 - e.x, e.y));
        blendPixel(at(width - 1 - e.x, height - 1 - e.y));
    }
}

}  // namespace halvane
