/*
 * Exercises the symbol table from both of its entrances: symbols added directly as objects, and
 * symbols built from one-line load statements. The statements go through scratch files and a
 * parser before the repository picks a builder by keyword, and results are read back by name with
 * a cast to the expected type. The repository is a single shared instance, so the fixture empties
 * it around the tests, and log comparisons cover everything written since the test began. Later
 * tests also watch process memory and open files to check what a symbol allocates and when it lets
 * go.
 */
#include "resources/Repository.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>

#include "PictureFiles.h"
#include "ResourceFixture.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "io/DataFile.h"
#include "resources/Parameters.h"
#include "resources/ResourceSymbols.h"

namespace halvane {
namespace {

using test::writeFile;
using test::writeFlatPcx;
using test::writePcx;

class RepositoryTest : public test::ResourceFixture {
protected:
    // Gives a symbol that needs no file; the value serves as a mark to tell two symbols of the
    // same name apart.
    static std::unique_ptr<Symbol> colorSymbol(std::uint32_t value) {
        return std::make_unique<ColorSymbol>(Color{value});
    }
    // The cast is unchecked, so the name must belong to a Color symbol. A missing name raises from
    // aquire before the cast is reached.
    static std::uint32_t colorOf(const char* name) {
        return static_cast<Color*>(repository().aquire(name)->get())->value;
    }
    // Runs `action`, which must raise error with `message`.
    template <typename Action>
    static void expectError(Action action, const std::string& message) {
        // Catches the program's own error type alone; another exception leaves the helper and
        // fails the test through the framework. The message must match in full, not in part.
        try {
            action();
            ADD_FAILURE() << "no error, expected: " << message;
        } catch (const error& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
};

// A duplicate name is a warning, not a failure: both entries take a slot, and lookup returns the
// value 1 that was added first.
TEST_F(RepositoryTest, AddTwiceKeepsBothAndFindsTheOlder) {
    repository().add(colorSymbol(1), "c");
    repository().add(colorSymbol(2), "c");
    EXPECT_EQ(repository().count(), 2);
    EXPECT_EQ(colorOf("c"), 1u);
    // The warning block stands between the two add lines, so the duplicate is reported before the
    // second add is logged.
    EXPECT_EQ(logText(), "Repository::add c\n" +
                             block("Repository::add : c already in the repository") +
                             "Repository::add c\n");
}

// Slot numbers do not survive a removal. From a, b, c, removing a puts c into slot 0 and leaves b
// in slot 1, so code walking the table by index must not assume insertion order.
TEST_F(RepositoryTest, SubMovesTheLastEntryIntoTheFreedSlot) {
    repository().add(colorSymbol(1), "a");
    repository().add(colorSymbol(2), "b");
    repository().add(colorSymbol(3), "c");
    repository().sub("a");
    ASSERT_EQ(repository().count(), 2);
    EXPECT_STREQ(repository().at(0)->name, "c");
    EXPECT_STREQ(repository().at(1)->name, "b");
    repository().sub("b");  // the last slot
    ASSERT_EQ(repository().count(), 1);
    EXPECT_STREQ(repository().at(0)->name, "c");
    EXPECT_NE(logText().find("Repository::sub a\nRepository::sub b\n"), std::string::npos);
}

// Names are case sensitive. The sub line is logged even though nothing was removed, after the
// block that names the unknown symbol.
TEST_F(RepositoryTest, SubOfAnUnknownNameChangesNothing) {
    repository().add(colorSymbol(1), "a");
    repository().sub("A");
    EXPECT_EQ(repository().count(), 1);
    EXPECT_EQ(logText(), "Repository::add a\n" + block("unload of an unknow symbol : A") +
                             "Repository::sub A\n");
}

TEST_F(RepositoryTest, AquireOfAMissingNameIsFatal) {
    repository().add(colorSymbol(1), "logo");
    // The raised message is a general one; the name that was looked for appears in the log block
    // alone.
    expectError([] { repository().aquire("Logo"); }, "Repository::aquire failure");
    EXPECT_NE(logText().find(block("Fatal: Logo was not found")), std::string::npos);
}

TEST_F(RepositoryTest, LoadLogsItsKeyAndSkipsANameAlreadyPresent) {
    writeFlatPcx("logo.pcx", 8, 4, 3);
    load("logo Layer32bpp logo.pcx");
    // The rest of a duplicate line is not read, whatever it holds.
    load("logo Bitmap whatever");
    // Bitmap is not a known type and would end the run if it were looked at, so reaching this line
    // shows that the name is checked before the keyword. The second load logs no key line either.
    ASSERT_EQ(repository().count(), 1);
    EXPECT_STREQ(repository().at(0)->name, "logo");
    EXPECT_EQ(logText(),
              "0 - Key [logo] - Id [Layer32bpp]\n"
              "Repository::loading, symbol already in the repository : logo\n");
    const auto* layer = static_cast<Layer32bpp*>(repository().aquire("logo")->get());
    EXPECT_EQ(layer->width, 8);
    EXPECT_EQ(layer->pixels32()[0], 0x0003FC01u);  // palette entry 3: (3, 252, 1)
}

// The key line is written before the type is resolved, which leaves a trace of the statement that
// failed, and no entry is added.
TEST_F(RepositoryTest, UnknownResourceTypeEndsTheRun) {
    expectError([this] { load("x Bitmap f"); }, "unknow ResourceType");
    // The whole log is compared here, ahead of the further failing loads that would add to it.
    EXPECT_EQ(logText(), "0 - Key [x] - Id [Bitmap]\n" + block("unknow ResourceType : Bitmap"));
    EXPECT_EQ(repository().count(), 0);
    // Keywords are exact: the 3D types have no builder here, the case matters.
    expectError([this] { load("m Meshe cube.asc mat"); }, "unknow ResourceType");
    expectError([this] { load("m Material m.txt"); }, "unknow ResourceType");
    expectError([this] { load("c color 0 0 0 0"); }, "unknow ResourceType");
}

TEST_F(RepositoryTest, LaterSubsystemsCanProvideABuilder) {
    // The builder takes the remaining token from the statement's parser itself. The scene file is
    // never created, as this builder does not open it.
    Repository::setResourceBuilder(ResourceType::SceneMax, [](TextParser& parser) {
        parser.readToken();
        return std::unique_ptr<Symbol>(std::make_unique<ColorSymbol>(Color{7}));
    });
    load("s SceneMax scene.txt");
    // The type comes from the symbol the builder returned, not from the keyword: a SceneMax
    // statement yields a Color here.
    EXPECT_EQ(repository().aquire("s")->type(), ResourceType::Color);
    // A null builder makes the keyword unknown again, and the next load confirms it.
    Repository::setResourceBuilder(ResourceType::SceneMax, nullptr);
    expectError([this] { load("t SceneMax scene.txt"); }, "unknow ResourceType");
}

// With sizeof, the dimensions come from a layer already in the table, so the source must be loaded
// first. The chain runs logo (20 x 10), then buf, then off, which shows that 8-bit layers work as
// a source too.
TEST_F(RepositoryTest, SizeAndSizeofMakeLayersOfThatSize) {
    writeFlatPcx("logo.pcx", 20, 10, 0);
    load("logo Layer32bpp logo.pcx");
    load("buf Layer8bpp sizeof logo");
    load("big Layer32bpp size 64 32");
    load("off OffsetsTable sizeof buf");
    const auto* buf = static_cast<Layer8bpp*>(repository().aquire("buf")->get());
    EXPECT_EQ(repository().aquire("buf")->type(), ResourceType::Layer8bpp);
    EXPECT_EQ(buf->width, 20);
    EXPECT_EQ(buf->height, 10);
    const auto* big = static_cast<Layer32bpp*>(repository().aquire("big")->get());
    EXPECT_EQ(big->width, 64);
    EXPECT_EQ(big->height, 32);
    const auto* off = static_cast<OffsetsTable*>(repository().aquire("off")->get());
    EXPECT_EQ(off->width, 20);

    // A sizeof source goes through the lookup that raises for missing names, and a symbol that is
    // not a layer is refused with its own message.
    expectError([this] { load("x Layer8bpp sizeof nothing"); }, "Repository::aquire failure");
    EXPECT_NE(logText().find(block("Fatal: nothing was not found")), std::string::npos);
    repository().add(colorSymbol(0), "colour");
    expectError([this] { load("y Layer8bpp sizeof colour"); },
                "Repository::aquire : wrong symbol type");
    EXPECT_NE(logText().find(block("Fatal: colour is a Color, expected a layer")),
              std::string::npos);
}

TEST_F(RepositoryTest, LayerSizesFromTheScriptAreChecked) {
    // Covers a zero side, a negative side, a side of 100000 and a large area: 16384 x 16384 is
    // 268,435,456 pixels, or 1 GiB at four bytes each.
    for (const char* statement :
         {"a Layer8bpp size 0 10", "b Layer32bpp size 10 -1", "c OffsetsTable size 100000 1",
          "d Zbuffer 0 0", "e Layer32bpp size 16384 16384"}) {
        EXPECT_THROW(load(statement), error) << statement;
    }
    // A refused size must not leave an entry behind under the statement's name.
    EXPECT_EQ(repository().count(), 0);
    EXPECT_NE(logText().find("Fatal: Repository::load : Layer8bpp size 0 x 10 is outside"),
              std::string::npos);
}

TEST_F(RepositoryTest, ColorBytesAreAlphaBlueGreenRed) {
    load("c Color 0 255 0 0");
    EXPECT_EQ(colorOf("c"), 0x000000FFu);
    // 17, 34, 51, 68 are 0x11, 0x22, 0x33, 0x44. Alpha lands in the top byte, then red 0x44, green
    // 0x33 and blue 0x22.
    load("d Color 17 34 51 68");
    EXPECT_EQ(colorOf("d"), 0x11443322u);
    // 257 becomes 0x01, -1 becomes 0xFF, 512 becomes 0x00 and 255 stays 0xFF; red and blue then
    // trade places against the script order.
    load("e Color 257 -1 512 255");  // low 8 bits of each
    EXPECT_EQ(colorOf("e"), 0x01FF00FFu);
}

TEST_F(RepositoryTest, OffsetsTableCombinesTwoPictures) {
    writeFlatPcx("u.pcx", 4, 2, 0x12);
    writePcx("v.pcx", 4, 2, {0x34, 0x34, 0xC5, 0, 1, 2, 3, 4});
    load("tab OffsetsTable u.pcx v.pcx");
    const auto* table = static_cast<OffsetsTable*>(repository().aquire("tab")->get());
    ASSERT_EQ(table->width, 4);
    // The first picture fills the low byte and the second the next one: 0x34 shifted left by 8,
    // plus 0x12, is 0x3412. The 0xC5 entry checks that an index above 127 is not sign-extended.
    EXPECT_EQ(table->pixels32()[0], 0x3412u);
    EXPECT_EQ(table->pixels32()[2], 0xC512u);
    EXPECT_EQ(table->pixels32()[7], 0x0412u);

    // The heights agree here, so a difference in width alone is enough for a refusal.
    writeFlatPcx("small.pcx", 2, 2, 0);
    expectError([this] { load("bad OffsetsTable u.pcx small.pcx"); },
                "Repository::load : OffsetsTable pictures u.pcx (4 x 2) and small.pcx (2 x 2) "
                "differ in size");
}

TEST_F(RepositoryTest, PicturePaletteAndRunLengthLayers) {
    // One picture feeds three kinds of symbol: its palette, its raw indices, and a run-length
    // layer that has the picture's width but no bytes yet.
    writePcx("p.pcx", 3, 1, {0, 200, 7});
    load("pal Palette p.pcx");
    load("idx Layer8bpp p.pcx");
    load("rle LayerRle p.pcx");
    const auto* palette = static_cast<Palette*>(repository().aquire("pal")->get());
    EXPECT_EQ((*palette)[200], 0x00C83764u);  // (200, 55, 100)
    const auto* indices = static_cast<Layer8bpp*>(repository().aquire("idx")->get());
    EXPECT_EQ(indices->pixels8()[1], 200);
    const auto* rle = static_cast<LayerRle*>(repository().aquire("rle")->get());
    EXPECT_EQ(rle->width, 3);
    EXPECT_EQ(rle->byteCount(), 0);
}

TEST_F(RepositoryTest, ZbufferAndTrackEntries) {
    load("z Zbuffer 16 8");
    auto* zbuffer = static_cast<Zbuffer*>(repository().aquire("z")->get());
    EXPECT_EQ(zbuffer->frameStamp, 0u);
    EXPECT_EQ(zbuffer->buffer.width, 16);
    // All 128 cells must start at zero, as must the stamp.
    for (int i = 0; i < 16 * 8; ++i) {
        ASSERT_EQ(zbuffer->buffer.pixels32()[i], 0u);
    }

    // Two keys, (0, 0) and (10, 10), joined by a straight line, so time 3 evaluates to 3.
    writeFile("t.txt", "linear 2 1\n0 0\n10 10\n");
    load("t KeytrackFloat t.txt");
    EXPECT_FLOAT_EQ(static_cast<KeytrackFloat*>(repository().aquire("t")->get())->evaluate(3), 3);
    EXPECT_EQ(repository().count(), 2);
}

TEST_F(RepositoryTest, RawdataHoldsTheWholeFile) {
    // 70000 is more than 16 bits can count. Since 7 is odd, i * 7 runs through all 256 byte
    // values, zeros and line ends included, so a read that stops at or converts such bytes would
    // show.
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    writeFile("blob.bin", bytes);
    writeFile("empty.bin", "");
    load("blob Rawdata blob.bin");
    load("nothing Rawdata empty.bin");
    auto* blob = static_cast<RawdataSymbol*>(repository().aquire("blob"));
    ASSERT_EQ(blob->size(), bytes.size());
    EXPECT_EQ(std::memcmp(blob->get(), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(static_cast<RawdataSymbol*>(repository().aquire("nothing"))->size(), 0u);

    // An empty file is a valid symbol of size 0, but a file that cannot be opened raises.
    expectError([this] { load("gone Rawdata missing.bin"); },
                "Rawdata : open failure of missing.bin");
    EXPECT_NE(logText().find(block("Fatal: Rawdata : open failure of missing.bin")),
              std::string::npos);
}

// This is the peak of the process, in kilobytes on Linux. It never falls, so a difference between
// two calls shows just the growth beyond the earlier peak.
long maxResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Overwrites the uncompressed size of every entry header in a zip file.
void patchZipSizes(const std::string& name, std::uint32_t size) {
    std::string zip = test::readFile(name);
    // Walks through the signature's matches and writes the size at a fixed distance from each, low
    // byte first: 0x7FFFFFF0 becomes F0 FF FF 7F. The search does not parse the archive, so entry
    // data must not contain a signature.
    const auto patch = [&zip, size](const char* signature, std::size_t offset) {
        for (std::size_t at = zip.find(signature, 0, 4); at != std::string::npos;
             at = zip.find(signature, at + 4, 4)) {
            for (int i = 0; i < 4; ++i) {
                zip[at + offset + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
            }
        }
    };
    // The size is stored twice, at offset 22 of a local header and at offset 24 of a central
    // directory record. Both are patched so that they agree.
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    writeFile(name, zip);
}

TEST_F(RepositoryTest, RawdataDeclaringAnEnormousSizeAllocatesOnlyItsData) {
    test::writeZip("demo.zip", {{"blob.bin", std::string(1000, 'x')}});
    // Claims just under 2 GiB for an entry that holds 1000 bytes.
    patchZipSizes("demo.zip", 0x7FFFFFF0u);
    // The statement's scratch file is a loose file, so it is written and opened before the archive
    // is set.
    auto statement = lineParser("blob Rawdata blob.bin");
    DataFile::setArchive("demo.zip");
    const long before = maxResidentKilobytes();
    try {
        repository().load(*statement);
        ADD_FAILURE() << "a short entry was accepted";
    } catch (const error& e) {
        EXPECT_NE(e.message().find("blob.bin holds"), std::string::npos) << e.message();
    }
    // Reached after a normal return and after a caught error, so the archive does not stay set for
    // the tests that follow.
    DataFile::clearArchive();
    // The limit is 64 MiB, far below the declared size; filling a buffer of that size would exceed
    // it.
    EXPECT_LT(maxResidentKilobytes() - before, 64 * 1024);
    EXPECT_EQ(repository().count(), 0);
}

// Listing the directory opens a descriptor that is counted as well. It adds one to each result, so
// two calls can still be compared.
int openDescriptors() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST_F(RepositoryTest, TextSymbolOwnsItsParserAndFile) {
    writeFile("words.txt", "hello world\n");
    const int before = openDescriptors();
    load("words Text words.txt");
    // The statement's own parser is a temporary that is gone when load returns, so the one extra
    // descriptor belongs to words.txt.
    EXPECT_EQ(openDescriptors(), before + 1);
    auto* parser = static_cast<TextParser*>(repository().aquire("words")->get());
    ASSERT_TRUE(parser->nextLine());
    EXPECT_STREQ(parser->readToken(), "hello");
    repository().sub("words");
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(RepositoryTest, TheTableHoldsAtMost256Entries) {
    // Static storage keeps the names valid until the fixture's destructor has cleared the table,
    // which happens after this function returns.
    static char names[Repository::kCapacity][16];
    for (int i = 0; i < Repository::kCapacity; ++i) {
        std::snprintf(names[i], sizeof names[i], "n%d", i);
        repository().add(colorSymbol(static_cast<std::uint32_t>(i)), names[i]);
    }
    // Three routes into a full table are tried: a direct add, a load statement, and a parameter
    // constant, which needs a slot of its own.
    expectError([] { repository().add(colorSymbol(0), "extra"); },
                "Repository : more than 256 symbols");
    expectError([this] { load("more Color 0 0 0 0"); }, "Repository : more than 256 symbols");
    expectError([this] { aquireParameter(*lineParser("constFloat 1")); },
                "Repository : more than 256 symbols");
    EXPECT_NE(logText().find(block(
                  "Fatal: Repository : the repository is full (256 symbols), cannot load more")),
              std::string::npos);
    // None of the refused symbols may change the count.
    EXPECT_EQ(repository().count(), Repository::kCapacity);
    // A freed slot can be used again.
    repository().sub("n0");
    load("more Color 0 0 0 0");
    EXPECT_EQ(repository().count(), Repository::kCapacity);
}

}  // namespace
}  // namespace halvane
