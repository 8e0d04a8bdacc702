/*
 * Builds a layer around its own zero-filled byte buffer, whose length is independent of width and
 * height.
 */
#include "pixels/LayerRle.h"

#include <string>

#include "base/Error.h"

namespace halvane {

LayerRle::LayerRle(int w, int h, int byteCount) : Layer("LayerRle", w, h) {
    if (byteCount < 0) {
        throw error("LayerRle : invalid byte count " + std::to_string(byteCount));
    }
    byteCount_ = byteCount;
    bytes_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(byteCount));
    // An alias only; bytes_ keeps ownership and frees the buffer.
    pixels = bytes_.get();
}

LayerRle::~LayerRle() = default;

}  // namespace halvane
