#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "pixels/Color.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"

namespace halvane::test {

// EffectFixture plus colours, guarded layers registered in the repository and
// reproducible noise pictures.
class FilterFixture : public EffectFixture {
protected:
    void addColour(const char* name, std::uint32_t value) {
        Repository::instance().add(std::make_unique<ColorSymbol>(Color{value}), name);
    }

    // A layer over guarded memory, registered under `name`.
    Layer32bpp& addGuarded(const char* name, int w, int h, std::uint32_t fill = 0) {
        guarded_.push_back(std::make_unique<GuardedLayer>(w, h, fill));
        Layer32bpp& layer = guarded_.back()->layer();
        // The repository owns a second layer object over the same memory.
        auto alias = std::make_unique<Layer32bpp>(layer.pixels32(), w, h);
        Layer32bpp& ref = *alias;
        Repository::instance().add(std::make_unique<Layer32bppSymbol>(std::move(alias)), name);
        return ref;
    }
    bool guardsIntact() const {
        for (const auto& g : guarded_) {
            if (!g->guardsIntact()) {
                return false;
            }
        }
        return true;
    }

    // Pseudo-random 0x00RRGGBB pixels (top byte kept when keepTop).
    static void fillNoise(Layer32bpp& layer, std::uint32_t seed, bool keepTop = false) {
        for (int i = 0; i < layer.width * layer.height; ++i) {
            seed = seed * 1664525u + 1013904223u;
            layer.pixels32()[i] = keepTop ? seed : seed >> 8;
        }
    }
    static std::vector<std::uint32_t> snapshot(const Layer32bpp& layer) {
        return std::vector<std::uint32_t>(layer.pixels32(),
                                          layer.pixels32() + layer.width * layer.height);
    }
    static std::uint32_t at(const Layer32bpp& layer, int x, int y) {
        return layer.pixels32()[y * layer.width + x];
    }

private:
    std::vector<std::unique_ptr<GuardedLayer>> guarded_;
};

}  // namespace halvane::test
