#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuardedLayer.h"
#include "TestLayerManager.h"
#include "TestSupport.h"
#include "base/LogStream.h"
#include "io/TextParser.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"
#include "script/BuiltinKind.h"
#include "script/Component.h"
#include "script/Sequencer.h"

namespace halvane::test {

// A temporary working directory, a fresh log, an empty repository, a layer
// manager and a sequencer on an empty "main.txt", with helpers to register
// symbols and to build a component from one script line.
class EffectFixture : public ::testing::Test {
protected:
    EffectFixture() {
        logstream::instance().reset();
        logstream::instance().open();
        Repository::instance().clear();
        writeFile("main.txt", "");
        sequencer_ = std::make_unique<Sequencer>("main.txt");
    }
    ~EffectFixture() override {
        sequencer_.reset();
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

    // Component T of `line` (keyword first), built as its creator builds it:
    // with the sequencer of "main.txt" when T takes one.
    template <typename T>
    std::unique_ptr<Component> create(const std::string& line) {
        return create(&createComponent<T>, line);
    }
    std::unique_ptr<Component> create(ComponentFactory factory, const std::string& line) {
        return factory(*sequencer_, parse(line));
    }

    static std::string logText() { return readFile("logfile.txt"); }

private:
    void keepName(const char* name) { names_.push_back(std::make_unique<std::string>(name)); }

    // Installed for the whole test, so that layers come from it as in the
    // player; it outlives everything that holds a layer.
    TestLayerManager layers_;
    ScopedWorkDir dir_;
    std::unique_ptr<Sequencer> sequencer_;
    std::vector<std::unique_ptr<std::string>> names_;
    std::vector<std::unique_ptr<TextParser>> parsers_;
};

}  // namespace halvane::test
