#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "ScriptLine.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"
#include "script/Component.h"
#include "script/Sequencer.h"

namespace halvane::bench {

// xorshift32: the noise of the stage's layers and palettes.
inline std::uint32_t nextNoise(std::uint32_t& seed) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
}

// A scratch folder of its own with an empty main.txt and a sequencer over it.
// A benchmark adds its layers and palettes to the repository by name and
// creates built-in components from whole script lines against them.
class ScriptStage {
public:
    explicit ScriptStage(const char* folder) {
        enterScratchFolder(folder);
        std::ofstream("main.txt").flush();
        sequencer_ = std::make_unique<Sequencer>("main.txt");
    }

    std::unique_ptr<Component> create(const std::string& line) {
        return createBuiltin(*sequencer_, line);
    }

    // Noise with zero alpha bytes.
    Layer32bpp* add32(const char* name, int w, int h, std::uint32_t& seed) {
        auto layer = std::make_unique<Layer32bpp>(w, h);
        for (int i = 0; i < w * h; ++i)
            layer->pixels32()[i] = nextNoise(seed) & 0x00FFFFFF;
        Layer32bpp* raw = layer.get();
        Repository::instance().add(std::make_unique<Layer32bppSymbol>(std::move(layer)), name);
        return raw;
    }
    Layer8bpp* add8(const char* name, int w, int h, std::uint32_t& seed) {
        auto layer = std::make_unique<Layer8bpp>(w, h);
        for (int i = 0; i < w * h; ++i)
            layer->pixels8()[i] = static_cast<std::uint8_t>(nextNoise(seed));
        Layer8bpp* raw = layer.get();
        Repository::instance().add(std::make_unique<Layer8bppSymbol>(std::move(layer)), name);
        return raw;
    }
    Palette* addPalette(const char* name, std::uint32_t& seed) {
        auto palette = std::make_unique<Palette>();
        for (auto& e : palette->entries)
            e = nextNoise(seed) & 0x00FFFFFF;
        Palette* raw = palette.get();
        Repository::instance().add(std::make_unique<PaletteSymbol>(std::move(palette)), name);
        return raw;
    }

private:
    std::unique_ptr<Sequencer> sequencer_;
};

}  // namespace halvane::bench
