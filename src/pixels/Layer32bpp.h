#pragma once

#include <cstdint>

#include "pixels/Layer.h"
#include "pixels/Palette.h"
#include "pixels/PixelView32.h"

namespace halvane {

class LayerManager;

// A layer of 32-bit pixels 0xAARRGGBB (bytes in memory: blue, green, red,
// alpha). Render modes are the values 0-35 of RenderMode.h; a value outside
// that range draws nothing (see validRenderMode).
class Layer32bpp : public Layer {
public:
    // width * height * 4 bytes from the layer memory manager, not cleared.
    // Without a global manager (tools, tests) the memory comes from the heap
    // and is freed by the destructor; ownsSlot is then 0.
    Layer32bpp(int width, int height);
    // Wraps memory owned by someone else (the screen layer over the display
    // surface); never frees it.
    Layer32bpp(std::uint32_t* externalPixels, int width, int height);
    ~Layer32bpp() override;

    std::uint32_t* pixels32() const { return static_cast<std::uint32_t*>(pixels); }

    // The whole-buffer operations below never write past this layer: a count
    // above width * height is cut to it. The source must hold count pixels.

    // Span fill of the first count pixels.
    void fill(std::uint32_t colour, int count, int mode);
    // Span copy of count source pixels onto the first count pixels.
    void copy(const std::uint32_t* source, int count, int mode);
    // Draws the source block at (posX, posY), clipped at the right and bottom
    // edges only; a block starting outside the layer is not drawn.
    void blit(ConstPixelView32 source, int mode);
    // Span fill of a w x h rectangle at (posX, posY), clipped like blit.
    void fillRect(int w, int h, std::uint32_t colour, int mode);
    // Colour (or source[i]) drawn over pixel i at the translucency alphamap[i]
    // (0 nothing, 1-31 levels, 32-255 opaque).
    void fillAlphamap(std::uint32_t colour, int count, const std::uint8_t* alphamap);
    void copyAlphamap(const std::uint32_t* source, int count, const std::uint8_t* alphamap);
    // source[i] drawn at the translucency of its own alpha byte; 0 skips it.
    void copyAlphachannel(const std::uint32_t* source, int count);
    // pixel[i] = palette[source[i]].
    void expandPalette(const std::uint8_t* source, const Palette& palette, int count);

private:
    int clampCount(int count) const;

    // The manager the pixels came from (null: the heap, when heapPixels_).
    LayerManager* manager_ = nullptr;
    bool heapPixels_ = false;
};

}  // namespace halvane
