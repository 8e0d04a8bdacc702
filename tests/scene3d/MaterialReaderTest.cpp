/*
 * Checks how a material text file, one key per line, turns into a Material, with logged fallbacks
 * for some bad input and a raised error for the rest. Each test writes a small file, reads it with
 * readMaterialFile and compares fields or log text. Symbol arguments are looked up in the
 * fixture's repository during the read, so a test that uses them registers them first.
 */
#include "scene3d/MaterialReader.h"

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "resources/ResourceSymbols.h"

namespace halvane {
namespace {

using test::writeFile;

class MaterialReaderTest : public test::ResourceFixture {};

TEST_F(MaterialReaderTest, EmptyFileGivesTheDefaults) {
    writeFile("empty.txt", "# nothing but a comment\n\n");
    const auto m = readMaterialFile("empty.txt");
    EXPECT_EQ(m->rendu, 32);
    EXPECT_EQ(m->depthMode, 2);
    EXPECT_EQ(m->id, 4);
    EXPECT_FALSE(m->doubleface);
    EXPECT_TRUE(m->solid);
    EXPECT_EQ(m->map32bpp, nullptr);
    EXPECT_EQ(m->map8bpp, nullptr);
    EXPECT_EQ(m->lightmap8bpp, nullptr);
    EXPECT_EQ(m->lut, nullptr);
    EXPECT_EQ(m->palette, nullptr);
    EXPECT_EQ(m->color, 0x000000FFu);
}

// The totals show that sprite adds 256 to the current value while rendu replaces it, so line order
// matters: sprite then rendu add ends at 33, the reverse at 33 + 256 = 289. The repeated sprite
// gives 12 + 512 = 524, where setting a bit would stop at 268.
TEST_F(MaterialReaderTest, SpriteAddsToTheRenduReadBeforeIt) {
    struct Case {
        const char* text;
        int rendu;
    } cases[] = {
        {"sprite\nrendu add\n", 33},
        {"rendu add\nsprite\n", 289},
        {"sprite\n", 288},
        {"rendu 12\nsprite\nsprite\n", 524},
    };
    for (const Case& c : cases) {
        writeFile("m.txt", c.text);
        EXPECT_EQ(readMaterialFile("m.txt")->rendu, c.rendu) << c.text;
    }
}

TEST_F(MaterialReaderTest, EveryKeyResolvesItsArgumentAtLoadTime) {
    auto& repo = repository();
    repo.add(std::make_unique<ColorSymbol>(Color{0x00123456}), "tint");
    repo.add(std::make_unique<Layer32bppSymbol>(std::make_unique<Layer32bpp>(256, 256)), "tex");
    repo.add(std::make_unique<Layer8bppSymbol>(std::make_unique<Layer8bpp>(256, 256)), "idx");
    repo.add(std::make_unique<Layer8bppSymbol>(std::make_unique<Layer8bpp>(256, 256)), "light");
    repo.add(std::make_unique<PaletteSymbol>(std::make_unique<Palette>()), "pal");
    repo.add(std::make_unique<Layer32bppSymbol>(std::make_unique<Layer32bpp>(256, 256)), "table");
    writeFile("m.txt",
              "color tint\nmap32bpp tex extra words\nmap8bpp idx\nlightmap8bpp light\n"
              "palette pal\nlut table\ndoubleface true\nid gouraud32bpp\nsolid false\n");
    const auto m = readMaterialFile("m.txt");
    EXPECT_EQ(m->color, 0x00123456u);
    // Equal addresses mean that the material points at the repository's own layers and palette, so
    // those symbols have to outlive it. The words after tex on the map32bpp line are ignored.
    EXPECT_EQ(m->map32bpp, repo.aquire("tex")->get());
    EXPECT_EQ(m->map8bpp, repo.aquire("idx")->get());
    EXPECT_EQ(m->lightmap8bpp, repo.aquire("light")->get());
    EXPECT_EQ(m->palette, repo.aquire("pal")->get());
    EXPECT_EQ(m->lut, repo.aquire("table")->get());
    EXPECT_TRUE(m->doubleface);
    EXPECT_EQ(m->id, 6);
    EXPECT_FALSE(m->solid);
    // The colour was copied: changing the symbol later leaves the material alone.
    static_cast<Color*>(repo.aquire("tint")->get())->value = 0;
    EXPECT_EQ(m->color, 0x00123456u);
}

TEST_F(MaterialReaderTest, UnknownKeyIsLoggedAndSkipped) {
    // The valid doubleface line comes after the unknown key, so it takes effect only if reading
    // goes on past that key.
    writeFile("m.txt", "rendu sub\nshininess 40\ndoubleface true\n");
    const auto m = readMaterialFile("m.txt");
    EXPECT_EQ(m->rendu, 34);
    EXPECT_TRUE(m->doubleface);
    EXPECT_EQ(logText(), "ResourceMaterial : unknow key shininess\n");
}

TEST_F(MaterialReaderTest, BadArgumentsFallBackOrEndTheRun) {
    writeFile("m.txt", "id plastic\ndoubleface yes\n");
    const auto m = readMaterialFile("m.txt");
    EXPECT_EQ(m->id, 4);
    EXPECT_FALSE(m->doubleface);
    EXPECT_NE(logText().find(block("token2materialId : type not supported : plastic")),
              std::string::npos);

    // Unlike an unknown id name, which keeps the default 4, an unknown symbol or a missing
    // argument stops the read with an error.
    const char* fatal[] = {"map32bpp nothing\n", "color\n"};
    for (const char* text : fatal) {
        writeFile("bad.txt", text);
        EXPECT_THROW(readMaterialFile("bad.txt"), error) << text;
    }
    EXPECT_NE(logText().find(block("Fatal: nothing was not found")), std::string::npos);
    EXPECT_THROW(readMaterialFile("absent.txt"), error);
}

}  // namespace
}  // namespace halvane
