/*
 * Places a layer over the middle of one larger buffer that is first filled with the guard value. A
 * test draws through layer(), then asks guardsIntact() about the words around the pixels and at()
 * or countNot() about the pixels themselves.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "pixels/Layer32bpp.h"

namespace halvane::test {

// A 32-bit layer over memory with guard words on both sides, so a test can
// tell that nothing was written outside the layer.
class GuardedLayer {
public:
    static constexpr std::uint32_t kGuard = 0xDEADBEEF;
    // Counted per side: for a layer 320 wide, an overrun of 12 whole rows still lands in the
    // guard.
    static constexpr int kGuardWords = 4096;

    GuardedLayer(int width, int height, std::uint32_t fill = 0)
        : memory_(static_cast<std::size_t>(width * height + 2 * kGuardWords), kGuard),
          layer_(memory_.data() + kGuardWords, width, height) {
        for (int i = 0; i < width * height; ++i) {
            layer_.pixels32()[i] = fill;
        }
    }
    Layer32bpp& layer() { return layer_; }
    std::uint32_t at(int x, int y) const { return layer_.pixels32()[y * layer_.width + x]; }
    bool guardsIntact() const {
        const std::size_t n = memory_.size();
        // One index checks both ends: i counts up from the front, n - 1 - i down from the back.
        for (std::size_t i = 0; i < static_cast<std::size_t>(kGuardWords); ++i) {
            if (memory_[i] != kGuard || memory_[n - 1 - i] != kGuard) {
                return false;
            }
        }
        return true;
    }
    int countNot(std::uint32_t value) const {
        int n = 0;
        for (int i = 0; i < layer_.width * layer_.height; ++i) {
            n += layer_.pixels32()[i] != value;
        }
        return n;
    }

private:
    // Must stay declared before layer_, whose constructor takes a pointer into this buffer;
    // resizing it later would leave that pointer dangling.
    std::vector<std::uint32_t> memory_;
    Layer32bpp layer_;
};

}  // namespace halvane::test
