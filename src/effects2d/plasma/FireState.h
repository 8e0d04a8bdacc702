#pragma once

#include <cstdint>

namespace halvane {

// A fire on 8-bit palette indices: random heat is seeded in 4 x 4 blocks on
// the bottom four rows, then every frame moves it up two rows and cools it.
struct FireState {
    // The rise step needs six rows.
    static constexpr int kMinHeight = 6;

    FireState(int width, int height, std::uint8_t* pixels);

    // Seeds the bottom rows; a last block of a width that is not a multiple
    // of 4 is clipped at the row end.
    void seed();
    // Lets the heat rise over rows 1, 3, 5, ..., through the SSE2 form.
    void rise();

    int width;
    int height;
    std::uint8_t* pixels;
    float intensity = 0.6f;
    std::int32_t seedValue = 1;  // 16 significant bits
};

// The rise over a W x H picture of heat bytes; the forms give the same bytes.
// One byte at a time, the reference:
namespace scalar {
void riseFire(std::uint8_t* pixels, int width, int height);
}  // namespace scalar

// Sixteen bytes at a time over the inner columns (the x86-64 baseline).
namespace sse2 {
void riseFire(std::uint8_t* pixels, int width, int height);
}  // namespace sse2

}  // namespace halvane
