#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"
#include "script/TextParser.h"
#include "shell/LogStream.h"

namespace halvane::test {

// A 32-bit layer over memory with guard words on both sides, so a test can
// tell that nothing was written outside the layer.
class GuardedLayer {
public:
    static constexpr std::uint32_t kGuard = 0xDEADBEEF;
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
    std::vector<std::uint32_t> memory_;
    Layer32bpp layer_;
};

// A temporary working directory, a fresh log and an empty repository, with
// helpers to register symbols and parse one component line.
class EffectFixture : public ::testing::Test {
protected:
    EffectFixture() {
        logstream::instance().reset();
        logstream::instance().open();
        Repository::instance().clear();
    }
    ~EffectFixture() override {
        Repository::instance().clear();
        logstream::instance().close();
    }

    Layer32bpp& addLayer32(const char* name, int width, int height, std::uint32_t fill = 0) {
        auto layer = std::make_unique<Layer32bpp>(width, height);
        for (int i = 0; i < width * height; ++i) {
            layer->pixels32()[i] = fill;
        }
        Layer32bpp& ref = *layer;
        keepName(name);
        Repository::instance().add(std::make_unique<Layer32bppSymbol>(std::move(layer)),
                                   names_.back()->c_str());
        return ref;
    }
    Layer8bpp& addLayer8(const char* name, int width, int height, std::uint8_t fill = 0) {
        auto layer = std::make_unique<Layer8bpp>(width, height);
        for (int i = 0; i < width * height; ++i) {
            layer->pixels8()[i] = fill;
        }
        Layer8bpp& ref = *layer;
        keepName(name);
        Repository::instance().add(std::make_unique<Layer8bppSymbol>(std::move(layer)),
                                   names_.back()->c_str());
        return ref;
    }
    // Entry i = i + 1 in every channel's low byte pattern, so entries differ.
    Palette& addPalette(const char* name) {
        auto palette = std::make_unique<Palette>();
        for (int i = 0; i < Palette::kSize; ++i) {
            palette->entries[i] = 0x00010101u * static_cast<std::uint32_t>(i);
        }
        Palette& ref = *palette;
        keepName(name);
        Repository::instance().add(std::make_unique<PaletteSymbol>(std::move(palette)),
                                   names_.back()->c_str());
        return ref;
    }

    // A parser standing right after the keyword of `line`.
    TextParser& parse(const std::string& line) {
        const std::string file = "line" + std::to_string(parsers_.size()) + ".txt";
        writeFile(file, line + "\n");
        parsers_.push_back(std::make_unique<TextParser>(file));
        TextParser& p = *parsers_.back();
        EXPECT_TRUE(p.nextLine());
        p.readToken();
        return p;
    }

    static std::string logText() { return readFile("logfile.txt"); }

private:
    void keepName(const char* name) { names_.push_back(std::make_unique<std::string>(name)); }

    ScopedWorkDir dir_;
    std::vector<std::unique_ptr<std::string>> names_;
    std::vector<std::unique_ptr<TextParser>> parsers_;
};

}  // namespace halvane::test
