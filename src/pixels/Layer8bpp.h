#pragma once

#include <cstdint>

#include "pixels/Layer.h"

namespace halvane {

class LayerManager;

// A layer of 8-bit pixels: palette indices, alpha values (0 nothing, 1-31
// translucency levels, 32 and above opaque) or plain intensities.
class Layer8bpp : public Layer {
public:
    // width * height bytes from the layer memory manager, not cleared (from
    // the heap, freed by the destructor, when there is no global manager).
    Layer8bpp(int width, int height);
    ~Layer8bpp() override;

    std::uint8_t* pixels8() const { return static_cast<std::uint8_t*>(pixels); }

    // Counts above width * height are cut to it.

    // Sets the first count bytes to the low byte of value.
    void fill8(std::uint32_t value, int count);
    void copy8(const std::uint8_t* source, int count);
    // Plain copy of a w x h block at (posX, posY), clipped like
    // Layer32bpp::blit.
    void blit8(const std::uint8_t* source, int w, int h, int sourcePitch);

private:
    // The manager the pixels came from (null: the heap, when heapPixels_).
    LayerManager* manager_ = nullptr;
    bool heapPixels_ = false;
};

}  // namespace halvane
