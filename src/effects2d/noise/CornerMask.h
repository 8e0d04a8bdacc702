#pragma once

#include <cstdint>
#include <vector>

namespace halvane {

// Rounded corners in a background colour: the pixels outside a circle of the
// radius in each corner, listed once (solid ones and a one-pixel blended edge)
// and each standing for its four mirrored pixels.
struct CornerMask {
    static constexpr int kMaxRadius = 64;

    struct EdgePixel {
        std::int32_t x, y;
        float weight;  // the old pixel's share
    };
    struct SolidPixel {
        std::int32_t x, y, unused;
    };

    // Pixels that would fall outside a target smaller than the radius are
    // left out of the lists.
    CornerMask(int width, int height, std::uint32_t colour, int radius);
    void draw(std::uint32_t* target) const;

    std::int32_t width;
    std::int32_t height;
    float red, green, blue;
    std::uint32_t colour;
    std::int32_t radius;
    std::int32_t profile[kMaxRadius] = {};
    std::vector<EdgePixel> edges;
    std::vector<SolidPixel> solids;
    std::int32_t edgeCount = 0;
    std::int32_t solidCount = 0;
};

}  // namespace halvane
