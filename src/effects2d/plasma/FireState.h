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
    // Lets the heat rise over rows 1, 3, 5, ... (SSE2).
    void rise();
    // The reference form of rise.
    void riseScalar();

    int width;
    int height;
    std::uint8_t* pixels;
    float intensity = 0.6f;
    std::int32_t seedValue = 1;  // 16 significant bits
};

}  // namespace halvane
