#pragma once

#include <cstdint>
#include <vector>

namespace halvane {

// Full-width lines on about one row in ten, chosen afresh every 0.1 s. The
// row flags are sized from the target.
class LineFlicker {
public:
    LineFlicker(int width, int height, std::uint32_t colour);
    virtual ~LineFlicker() = default;

    virtual void drawRowLine(std::uint32_t* row);
    virtual void draw(std::uint32_t* target);
    void update(float t);

    std::int32_t width;
    std::int32_t height;
    std::uint32_t colour;
    std::int32_t minimumLength;
    std::int32_t maximumLength;
    std::int32_t minimumGap = 0;
    std::int32_t maximumGap = 0;
    std::int32_t threshold = 3276;
    float period = 0.1f;
    float lastTime = -100.0f;
    std::int32_t mode = 32;
    std::vector<std::uint8_t> rowFlags;  // one per row (max(W, H) entries)
    std::uint32_t seed = 0;
};

}  // namespace halvane
