#pragma once

#include <cstdint>
#include <vector>

namespace halvane {

// A vertical band of colour2 over colour1 whose two edges wave independently.
// The edge arrays have one entry per row of the target.
struct BandState {
    BandState(int width, int height, std::uint32_t colour1, std::uint32_t colour2);

    // Edges for time t.
    void computeEdges(float t);
    // Fills the rows of `pixels` (width x height) from the edges.
    void fillRows(std::uint32_t* pixels) const;

    int width;
    int height;
    std::uint32_t colour1, colour2, colour1Again;
    std::vector<float> left;
    std::vector<float> right;
    float ampA = 0.05f, ampB = 0.1f;
    float freqA = 0.05f, freqB = 0.02f;
    float offsetA = 0.2f, offsetB = 0.6f;
};

}  // namespace halvane
