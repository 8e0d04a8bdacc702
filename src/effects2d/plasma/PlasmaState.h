#pragma once

#include <cstdint>
#include <memory>

#include "pixels/Palette.h"

namespace halvane {

// Three copies of a petal-shaped byte map (2W x 2H, built once) slide over
// each other on slow Lissajous paths; the palette colours their wrapped sum.
struct PlasmaState {
    // Largest target side: the map has (2W) x (2H) bytes, built at load time.
    static constexpr int kMaxSide = 4096;

    // Builds the map for a W x H target.
    PlasmaState(int width, int height, const Palette& palette);

    // The three window offsets (row * 2W + column) for time t; rows are kept
    // within 0 .. H and columns within 0 .. W so every read stays in the map.
    void placeWindows(float t);
    // Window (row, column) before clamping, for time t.
    static void windowAt(int index, float t, int width, int height, int& row, int& column);
    // Writes one frame (W x H) with the current windows, through the SSE2
    // form.
    void render(std::uint32_t* target) const;

    std::uint8_t at(int x, int y) const { return map[static_cast<std::size_t>(y) * 2 * width + x]; }

    int width;
    int height;
    int offsets[3] = {0, 0, 0};
    std::unique_ptr<std::uint8_t[]> map;
    Palette palette;
};

// The frame of the current windows; the forms give the same pixels. One pixel
// at a time, the reference:
namespace scalar {
void renderPlasma(const PlasmaState& state, std::uint32_t* target);
}  // namespace scalar

// Sixteen wrapped byte sums at a time, then sixteen palette reads (the
// x86-64 baseline).
namespace sse2 {
void renderPlasma(const PlasmaState& state, std::uint32_t* target);
}  // namespace sse2

}  // namespace halvane
