#pragma once

#include <cstdint>
#include <vector>

#include "pixels/Layer32bpp.h"

namespace halvane {

// A source centred on the target, its visible rows copied sideways by one
// offset each. The offset table holds one entry per target row.
class RowShifter {
public:
    RowShifter(int width, int height);
    virtual ~RowShifter() = default;

    // Row offsets of the visible rows.
    virtual void generate(float value) = 0;
    // Copies the visible rows, each moved by its offset and cut at the
    // target's sides; the rest of the target keeps its content.
    virtual void draw(std::uint32_t* target) const;

    void setSource(const Layer32bpp& source);
    // Placement of the source and its visible rows r0 .. r1 - 1.
    int left() const { return (width >> 1) - (sourceWidth >> 1); }
    int top() const { return (height >> 1) - (sourceHeight >> 1); }
    int firstRow() const;
    int endRow() const;

    std::int32_t width;
    std::int32_t height;
    float centreX = 0.0f;
    float centreY = 0.0f;
    const std::uint32_t* sourcePixels = nullptr;
    std::int32_t sourceWidth = 0;
    std::int32_t sourceHeight = 0;
    std::vector<std::int32_t> offsets;
};

// Offsets in [0, amplitude) from a generator restarted at seed 1 every frame.
class RandomRowShifter : public RowShifter {
public:
    using RowShifter::RowShifter;
    void generate(float amplitude) override;
};

// Offsets trunc(cos(r * frequency + t) * amplitude) per source row r.
class WaveRowShifter : public RowShifter {
public:
    using RowShifter::RowShifter;
    void generate(float t) override;

    float amplitude = 16.0f;
    float frequency = 0.01f;
};

}  // namespace halvane
