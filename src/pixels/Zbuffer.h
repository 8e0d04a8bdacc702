#pragma once

#include <cstdint>

#include "pixels/Layer32bpp.h"

namespace halvane {

// Depth entries with a frame stamp in bits 24-30: rasterizers combine the
// current stamp with the depth, so entries of earlier frames count as empty
// and the buffer needs clearing only once every 128 frames.
class Zbuffer {
public:
    static constexpr std::uint32_t kStampStep = 0x01000000;
    static constexpr std::uint32_t kLastStamp = 0x7F000000;

    // width x height entries, all cleared to 0; frameStamp 0.
    Zbuffer(int width, int height);

    // Moves the stamp on by one frame; after 0x7F000000 it returns to 0 and
    // every entry is cleared.
    void advance();

    Layer32bpp buffer;
    std::uint32_t frameStamp = 0;
};

}  // namespace halvane
