/*
 * Makes heap-allocated layers with chosen pixels and copies pixels back out as vectors, so a test
 * can write both its input and its expected result as plain lists.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"

namespace halvane::test {

// Small layers with known pixels for exact-pixel checks.
inline std::unique_ptr<Layer32bpp> makeLayer32(int w, int h, std::uint32_t fillValue = 0) {
    auto layer = std::make_unique<Layer32bpp>(w, h);
    for (int i = 0; i < w * h; ++i) {
        layer->pixels32()[i] = fillValue;
    }
    return layer;
}

// A braced list picks this overload even with one value: makeLayer32(2, 1, {5}) holds 5, 0, while
// makeLayer32(2, 1, 5) holds 5, 5.
inline std::unique_ptr<Layer32bpp> makeLayer32(int w, int h,
                                               std::initializer_list<std::uint32_t> values) {
    auto layer = makeLayer32(w, h);
    int i = 0;
    // Values run row by row from the top left. A short list leaves the rest 0; the list must not
    // exceed w * h values, as nothing checks it here.
    for (std::uint32_t v : values) {
        layer->pixels32()[i++] = v;
    }
    return layer;
}

inline std::unique_ptr<Layer8bpp> makeLayer8(int w, int h, std::uint8_t fillValue = 0) {
    auto layer = std::make_unique<Layer8bpp>(w, h);
    for (int i = 0; i < w * h; ++i) {
        layer->pixels8()[i] = fillValue;
    }
    return layer;
}

// Copies the row, so later drawing does not change the result; y must be within the layer.
inline std::vector<std::uint32_t> row(const Layer32bpp& layer, int y) {
    const std::uint32_t* p = layer.pixels32() + y * layer.width;
    return std::vector<std::uint32_t>(p, p + layer.width);
}

inline std::vector<std::uint32_t> pixelsOf(const Layer32bpp& layer) {
    return std::vector<std::uint32_t>(layer.pixels32(), layer.pixels32() + layer.pixelCount());
}

}  // namespace halvane::test
