#include "pixels/Layer32bpp.h"

#include <cstdint>

#include "pixels/LayerMemory.h"
#include "pixels/SpanOps.h"

namespace halvane {

Layer32bpp::Layer32bpp(int w, int h) : Layer("Layer32bpp", w, h) {
    pixels = detail::allocateLayerPixels(static_cast<std::size_t>(w) * h * 4, manager_);
    ownsSlot = manager_ != nullptr ? 1 : 0;
    heapPixels_ = manager_ == nullptr;
}

Layer32bpp::Layer32bpp(std::uint32_t* externalPixels, int w, int h) : Layer("Layer32bpp", w, h) {
    pixels = externalPixels;
}

Layer32bpp::~Layer32bpp() {
    if (heapPixels_ || (ownsSlot != 0 && manager_ != nullptr))
        detail::releaseLayerPixels(pixels, manager_);
}

// Counts are the caller's; the whole-buffer operations never run past this
// layer's own pixels whatever count they are given.
int Layer32bpp::clampCount(int count) const {
    return count < pixelCount() ? count : pixelCount();
}

void Layer32bpp::fill(std::uint32_t colour, int count, int mode) {
    spanFill(pixels32(), colour, clampCount(count), mode);
}

void Layer32bpp::copy(const std::uint32_t* source, int count, int mode) {
    spanCopy(pixels32(), source, clampCount(count), mode);
}

namespace {
// Clips a w x h block at (x, y) to the right and bottom edges of a
// layerW x layerH layer; false when nothing is drawn. A block that starts left
// of or above the layer is not drawn at all.
bool clipBlock(int x, int y, int layerW, int layerH, int& w, int& h) {
    if (x < 0 || x >= layerW || y < 0 || y >= layerH)
        return false;
    if (static_cast<std::int64_t>(x) + w > layerW)
        w = layerW - x;
    if (static_cast<std::int64_t>(y) + h > layerH)
        h = layerH - y;
    return h >= 1;
}
}  // namespace

void Layer32bpp::blit(ConstPixelView32 source, int mode) {
    int w = source.width;
    int h = source.height;
    if (!clipBlock(posX, posY, width, height, w, h))
        return;
    std::uint32_t* row = pixels32() + static_cast<std::ptrdiff_t>(posY) * width + posX;
    for (int y = 0; y < h; ++y) {
        spanCopy(row, source.row(y), w, mode);
        row += width;
    }
}

void Layer32bpp::fillRect(int w, int h, std::uint32_t colour, int mode) {
    if (!clipBlock(posX, posY, width, height, w, h))
        return;
    std::uint32_t* row = pixels32() + static_cast<std::ptrdiff_t>(posY) * width + posX;
    for (int y = 0; y < h; ++y) {
        spanFill(row, colour, w, mode);
        row += width;
    }
}

void Layer32bpp::fillAlphamap(std::uint32_t colour, int count, const std::uint8_t* alphamap) {
    spanAlphamapConstant(pixels32(), colour, clampCount(count), alphamap);
}

void Layer32bpp::copyAlphamap(const std::uint32_t* source, int count,
                              const std::uint8_t* alphamap) {
    spanAlphamapRow(pixels32(), source, clampCount(count), alphamap);
}

void Layer32bpp::copyAlphachannel(const std::uint32_t* source, int count) {
    spanAlphachannel(pixels32(), source, clampCount(count));
}

void Layer32bpp::expandPalette(const std::uint8_t* source, const Palette& palette, int count) {
    spanExpandPalette(pixels32(), source, palette, clampCount(count));
}

}  // namespace halvane
