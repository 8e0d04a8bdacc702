#pragma once

#include <cstdint>

namespace halvane {

class Layer;

// Clipping rectangle with inclusive bounds, used by sprite, text and 3D drawing.
struct ClipWindow {
    // Outcode bits.
    static constexpr int kBelowMax = 1;    // y > yMax
    static constexpr int kAboveMin = 2;    // y < yMin
    static constexpr int kRightOfMax = 4;  // x > xMax
    static constexpr int kLeftOfMin = 8;   // x < xMin

    ClipWindow() = default;
    explicit ClipWindow(const Layer& layer) { setFromLayer(layer); }

    // The whole layer.
    void setFromLayer(const Layer& layer);
    // Stores the bounds and derives centre and half sizes; width and height
    // are left as they are.
    void setBounds(int yMin, int yMax, int xMin, int xMax);
    // 0 inside; otherwise the OR of the bits above.
    int outcode(int x, int y) const;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::int32_t halfWidth = 0;
    std::int32_t halfHeight = 0;
    std::int32_t yMin = 0;
    std::int32_t yMax = -1;
    std::int32_t xMin = 0;
    std::int32_t xMax = -1;
};

}  // namespace halvane
