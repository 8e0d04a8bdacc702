#pragma once

#include <cstdint>

namespace halvane {

// A soft-edged disc filled in order of increasing distance from its centre
// (SpiralOrder): `innerCount` entries get the colour, the next `ringCount`
// entries are blended with a decreasing fade. Drawn into a 32-bit pixel array
// of the size given at construction (width pixels per row, height rows).
class DiscShape {
public:
    static constexpr int kMaxFade = 4096;

    // Raises error for a non-positive size.
    DiscShape(int width, int height);
    virtual ~DiscShape() = default;
    DiscShape(const DiscShape&) = delete;
    DiscShape& operator=(const DiscShape&) = delete;

    // Colour 0xAARRGGBB and its float channels.
    void setColour(std::uint32_t colour);
    // Placement coordinates (-1 .. 1 across the layer).
    void setCentre(float x, float y) {
        centreX = x;
        centreY = y;
    }
    // innerCount = trunc(2 pi r^2); ringCount = trunc(2 pi (r + blur)^2 -
    // 2 pi r^2), at most 4096; fade[i] = 1 - i / ringCount. Counts never pass
    // the end of the table; a negative count or a non-finite size gives 0.
    void setDiscSize(float radius, float blur);

    virtual void draw(std::uint32_t* pixels);

    std::int32_t width;
    std::int32_t height;
    float centreX = 0.0f;
    float centreY = 0.0f;
    std::uint32_t colour = 0;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    float radius = 0.0f;
    float blur = 0.0f;
    std::int32_t innerCount = 0;
    std::int32_t ringCount = 0;
    // Set at each draw: leading entries certainly outside the layer, and
    // leading entries certainly inside it.
    std::int32_t skipCount = 0;
    std::int32_t safeCount = 0;
    float fade[kMaxFade] = {};

protected:
    // Centre pixel and the skip and safe counts for the current centre.
    struct Placement {
        int cx, cy;
        bool valid;   // false for a non-finite centre: nothing is drawn
        bool inside;  // the centre pixel lies in the layer
    };
    Placement place();
    // Entries [begin, end) get the colour, with bounds checks past safeCount.
    void fillRange(std::uint32_t* pixels, const Placement& p, int begin, int end) const;
    // Entries [begin, end) blended with weights table[k - tableBase].
    void blendRange(std::uint32_t* pixels, const Placement& p, int begin, int end,
                    const float* table, int tableBase) const;

    const std::int32_t* offsets_;
};

}  // namespace halvane
