#include "pixels/Layer.h"

#include <climits>
#include <string>

#include "base/Error.h"

namespace halvane {

Layer::Layer(const char* kind, int w, int h) {
    // Pixel counts and byte counts of 32-bit layers are ints throughout.
    if (w < 0 || h < 0 || (w > 0 && h > INT_MAX / 4 / w)) {
        throw error(std::string(kind) + " : invalid size " + std::to_string(w) + " x " +
                    std::to_string(h));
    }
    width = w;
    height = h;
    centreX = w >> 1;
    centreY = h >> 1;
    unitX = w > 0 ? 2.0f / static_cast<float>(w) : 0.0f;
    unitY = h > 0 ? 2.0f / static_cast<float>(h) : 0.0f;
}

}  // namespace halvane
