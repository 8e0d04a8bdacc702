/*
 * Takes 8-bit pixel memory through the shared allocation helpers and fills or copies whole bytes
 * in it, with no blending. The allocation records where the memory came from, and the destructor
 * returns it there.
 */
#include "pixels/Layer8bpp.h"

#include <cstdint>
#include <cstring>

#include "pixels/LayerMemory.h"

namespace halvane {

Layer8bpp::Layer8bpp(int w, int h) : Layer("Layer8bpp", w, h) {
    // The call also sets manager_, so the two lines below must follow it.
    pixels = detail::allocateLayerPixels(static_cast<std::size_t>(w) * h, manager_);
    ownsSlot = manager_ != nullptr ? 1 : 0;
    heapPixels_ = manager_ == nullptr;
}

Layer8bpp::~Layer8bpp() {
    if (heapPixels_ || (ownsSlot != 0 && manager_ != nullptr))
        detail::releaseLayerPixels(pixels, manager_);
}

void Layer8bpp::fill8(std::uint32_t value, int count) {
    count = count < pixelCount() ? count : pixelCount();
    // A negative count passes the cut above and would turn into a huge size_t in memset.
    if (count > 0)
        std::memset(pixels, static_cast<int>(value & 0xFF), count);
}

void Layer8bpp::copy8(const std::uint8_t* source, int count) {
    count = count < pixelCount() ? count : pixelCount();
    if (count > 0)
        std::memmove(pixels, source, count);
}

void Layer8bpp::blit8(const std::uint8_t* source, int w, int h, int sourcePitch) {
    if (posX < 0 || posX >= width || posY < 0 || posY >= height)
        return;
    if (static_cast<std::int64_t>(posX) + w > width)
        w = width - posX;
    if (static_cast<std::int64_t>(posY) + h > height)
        h = height - posY;
    // The cuts above only shrink w and h, so empty or negative sizes are stopped here, before
    // memmove.
    if (h < 1 || w < 1)
        return;
    std::uint8_t* row = pixels8() + static_cast<std::ptrdiff_t>(posY) * width + posX;
    for (int y = 0; y < h; ++y) {
        std::memmove(row, source, w);
        row += width;
        source += sourcePitch;
    }
}

}  // namespace halvane
