#pragma once

#include <cstdint>

namespace halvane {

// A rectangular, row-major pixel buffer with no row padding: row y starts at
// pixel y * width. Coordinates in "units" run from -1.0 at the left/top edge
// to +1.0 at the right/bottom edge.
class Layer {
public:
    virtual ~Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // centreX * (u + 1.0), in double precision, truncated toward zero. Values
    // beyond the int range (a wild track) saturate and NaN gives 0, so the
    // conversion itself is always defined.
    int toPixelX(float u) const { return truncateToInt(centreX * (u + 1.0)); }
    int toPixelY(float v) const { return truncateToInt(centreY * (v + 1.0)); }
    // (x - centreX) * unitX.
    float toUnitX(int x) const { return static_cast<float>(std::int64_t{x} - centreX) * unitX; }
    float toUnitY(int y) const { return static_cast<float>(std::int64_t{y} - centreY) * unitY; }

    int pixelCount() const { return width * height; }

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t centreX = 0;  // width >> 1
    std::int32_t centreY = 0;  // height >> 1
    float unitX = 0.0f;        // 2.0 / width (0 for an empty layer)
    float unitY = 0.0f;        // 2.0 / height
    // 1 when `pixels` came from the layer memory manager and goes back to it.
    std::uint8_t ownsSlot = 0;
    // Top-left corner used by blit and fillRect; set directly by callers.
    std::int32_t posX = 0;
    std::int32_t posY = 0;
    void* pixels = nullptr;

    static int truncateToInt(double x) {
        if (!(x > -2147483649.0))
            return x != x ? 0 : INT32_MIN;
        if (x >= 2147483648.0)
            return INT32_MAX;
        return static_cast<int>(x);
    }

protected:
    // Sets the size fields; raises error (naming `kind`) for a negative size.
    Layer(const char* kind, int width, int height);
};

}  // namespace halvane
