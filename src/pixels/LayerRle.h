#pragma once

#include <cstdint>
#include <memory>

#include "pixels/Layer.h"

namespace halvane {

// A layer that carries its size and an opaque byte buffer from the general
// heap (the picture loader creates it with an empty buffer).
class LayerRle : public Layer {
public:
    LayerRle(int width, int height, int byteCount);
    ~LayerRle() override;

    int byteCount() const { return byteCount_; }
    std::uint8_t* bytes() const { return bytes_.get(); }

private:
    int byteCount_ = 0;
    std::unique_ptr<std::uint8_t[]> bytes_;
};

}  // namespace halvane
