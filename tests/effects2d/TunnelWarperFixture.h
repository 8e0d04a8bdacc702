#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "EffectFixture.h"
#include "pixels/OffsetsTable.h"
#include "resources/ResourceSymbols.h"

namespace halvane::test {

// Symbols for the tunnel and warper effects: offset tables and layers whose
// pixels come from a function of the index, so a test can read back which
// texel or entry a pixel shows.
class TunnelWarperFixture : public EffectFixture {
protected:
    OffsetsTable& addOffsets(const char* name, int width, int height,
                             const std::function<std::uint32_t(int)>& entry) {
        auto table = std::make_unique<OffsetsTable>(width, height);
        for (int i = 0; i < width * height; ++i) {
            table->pixels32()[i] = entry(i);
        }
        OffsetsTable& ref = *table;
        keep(name);
        Repository::instance().add(std::make_unique<OffsetsTableSymbol>(std::move(table)),
                                   names_.back()->c_str());
        return ref;
    }
    Layer32bpp& addIndexed32(const char* name, int width, int height,
                             const std::function<std::uint32_t(int)>& pixel) {
        Layer32bpp& layer = addLayer32(name, width, height);
        for (int i = 0; i < width * height; ++i) {
            layer.pixels32()[i] = pixel(i);
        }
        return layer;
    }
    Layer8bpp& addIndexed8(const char* name, int width, int height,
                           const std::function<std::uint8_t(int)>& pixel) {
        Layer8bpp& layer = addLayer8(name, width, height);
        for (int i = 0; i < width * height; ++i) {
            layer.pixels8()[i] = pixel(i);
        }
        return layer;
    }
    // A 256 x 256 texture whose texel is its own index (0x00VVUU), and a lut
    // whose entry is its own index (light * 256 + texel).
    Layer32bpp& addIdentityMap(const char* name, int blocks = 1) {
        return addIndexed32(name, 256, 256 * blocks,
                            [](int i) { return static_cast<std::uint32_t>(i); });
    }

private:
    void keep(const char* name) { names_.push_back(std::make_unique<std::string>(name)); }
    std::vector<std::unique_ptr<std::string>> names_;
};

}  // namespace halvane::test
