#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ComponentRows.h"
#include "PixelFixture.h"
#include "TestLayerManager.h"
#include "TestSupport.h"
#include "io/TextParser.h"
#include "pixels/Palette.h"
#include "resources/Repository.h"
#include "resources/ResourceSymbols.h"
#include "script/Component.h"
#include "script/Sequencer.h"

namespace halvane::test {

// A layer manager for the test window, a working directory, an empty
// repository and a sequencer, so components can be created from one script
// line and run at chosen local times on layers placed as the player places
// them.
class ComponentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Repository::instance().clear();
        writeFile("main.txt", "");
        sequencer_ = std::make_unique<Sequencer>("main.txt");
    }
    void TearDown() override { Repository::instance().clear(); }

    // Layers added under names that outlive them (string literals).
    Layer32bpp& addLayer32(const char* name, int w, int h, std::uint32_t value = 0) {
        auto layer = makeLayer32(w, h, value);
        Layer32bpp& ref = *layer;
        Repository::instance().add(std::make_unique<Layer32bppSymbol>(std::move(layer)), name);
        return ref;
    }
    Layer8bpp& addLayer8(const char* name, int w, int h, std::uint8_t value = 0) {
        auto layer = makeLayer8(w, h, value);
        Layer8bpp& ref = *layer;
        Repository::instance().add(std::make_unique<Layer8bppSymbol>(std::move(layer)), name);
        return ref;
    }
    Palette& addPalette(const char* name) {
        auto palette = std::make_unique<Palette>();
        Palette& ref = *palette;
        Repository::instance().add(std::make_unique<PaletteSymbol>(std::move(palette)), name);
        return ref;
    }

    // The component of one script line (keyword first), built by its row.
    std::unique_ptr<Component> create(const std::string& line) {
        writeFile("line.txt", line + "\n");
        TextParser parser("line.txt");
        EXPECT_TRUE(parser.nextLine());
        const std::string keyword = parser.readToken();
        const BuiltinKind* kind = findComponentRow(keyword.c_str());
        if (kind == nullptr) {
            ADD_FAILURE() << "no row for " << keyword;
            return nullptr;
        }
        return kind->create(*sequencer_, parser);
    }

    TestLayerManager layers_;
    ScopedWorkDir dir_;
    std::unique_ptr<Sequencer> sequencer_;
};

}  // namespace halvane::test
