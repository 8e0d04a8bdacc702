/*
 * Turns the arguments of a load statement into a symbol, with one builder function per 2D resource
 * type. builtinResourceBuilder maps a type to its builder, and the repository calls that builder
 * with the parser standing just after the type keyword. Builders consume their arguments in script
 * order, create or load the value, and return it wrapped in the symbol class of its type. Sizes
 * given in the script pass through checkedSize before anything is allocated, and the checks made
 * here report through fail, which logs and throws, so no half-built symbol reaches the repository.
 */
#include "resources/ResourceTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/LogStream.h"
#include "io/DataFile.h"
#include "io/TextParser.h"
#include "resources/ImageLoader.h"
#include "resources/KeytrackBuilder.h"
#include "resources/Parameters.h"
#include "resources/ResourceSymbols.h"

namespace halvane {

namespace {

// Being noreturn, it lets callers go on after a failed check without a return of their own.
[[noreturn]] void fail(const std::string& message) {
    logErrorBlock("Fatal: ", message);
    throw error(message);
}

struct Size {
    int width;
    int height;
};

// The sides are tested before the product, which is taken in 64 bits. The pixel limit is 67108864,
// so 8192 x 8192 and 16384 x 4096 just pass, while 16384 x 4097 is refused although both sides are
// allowed.
Size checkedSize(int width, int height, const char* type) {
    if (width <= 0 || height <= 0 || width > kMaxLayerSide || height > kMaxLayerSide ||
        static_cast<long long>(width) * height > kMaxLayerPixels) {
        fail(std::string("Repository::load : ") + type + " size " + std::to_string(width) + " x " +
             std::to_string(height) + " is outside 1 x 1 to " + std::to_string(kMaxLayerSide) +
             " x " + std::to_string(kMaxLayerSide) + " (at most " +
             std::to_string(kMaxLayerPixels) + " pixels)");
    }
    return {width, height};
}

// The forms `size` w h and `sizeof` symbol; false (nothing read but the token)
// when the token is a file name, which is left in `fileName`.
bool readLayerSize(TextParser& parser, const char* type, Size& size, std::string& fileName) {
    // The token is stored before it is tested, so fileName also holds the keyword when the result
    // is true; callers use it only on false. A picture whose file name is exactly "size" or
    // "sizeof" is taken for the keyword.
    fileName = parser.readToken();
    if (parser.tokenEquals("size")) {
        const int width = parser.readInt();
        const int height = parser.readInt();
        size = checkedSize(width, height, type);
        return true;
    }
    if (parser.tokenEquals("sizeof")) {
        const std::string name = parser.readToken();
        Symbol* symbol = aquireOfType(name.c_str(),
                                      {ResourceType::LayerRle, ResourceType::Layer8bpp,
                                       ResourceType::Layer32bpp, ResourceType::OffsetsTable},
                                      "a layer");
        // get returns an untyped pointer, so this cast relies on the Layer part lying at the very
        // start of each of the four accepted classes.
        const Layer* layer = static_cast<Layer*>(symbol->get());
        // Only the dimensions are taken from the other layer, not its pixels. They go through the
        // same limits, so a layer loaded from a larger picture is refused as a model.
        size = checkedSize(layer->width, layer->height, type);
        return true;
    }
    return false;
}

std::unique_ptr<Symbol> buildLayerRle(TextParser& parser) {
    return std::make_unique<LayerRleSymbol>(ImageLoader::LoadLayerRle(parser.readToken()));
}

std::unique_ptr<Symbol> buildLayer8bpp(TextParser& parser) {
    Size size{};
    std::string fileName;
    if (readLayerSize(parser, "Layer8bpp", size, fileName)) {
        return std::make_unique<Layer8bppSymbol>(
            std::make_unique<Layer8bpp>(size.width, size.height));
    }
    return std::make_unique<Layer8bppSymbol>(ImageLoader::LoadLayer8bpp(fileName));
}

std::unique_ptr<Symbol> buildLayer32bpp(TextParser& parser) {
    Size size{};
    std::string fileName;
    if (readLayerSize(parser, "Layer32bpp", size, fileName)) {
        return std::make_unique<Layer32bppSymbol>(
            std::make_unique<Layer32bpp>(size.width, size.height));
    }
    return std::make_unique<Layer32bppSymbol>(ImageLoader::LoadLayer32bpp(fileName));
}

// Takes a size form for a table without pictures, or two file names, U first and then V.
std::unique_ptr<Symbol> buildOffsetsTable(TextParser& parser) {
    Size size{};
    std::string fileU;
    if (readLayerSize(parser, "OffsetsTable", size, fileU)) {
        return std::make_unique<OffsetsTableSymbol>(
            std::make_unique<OffsetsTable>(size.width, size.height));
    }
    // The first file name was already consumed by readLayerSize, so only the second is read here.
    const std::string fileV = parser.readToken();
    const std::unique_ptr<Layer8bpp> u = ImageLoader::LoadLayer8bpp(fileU);
    const std::unique_ptr<Layer8bpp> v = ImageLoader::LoadLayer8bpp(fileV);
    // Every entry reads both pictures: V must cover U's pixels.
    if (u->width != v->width || u->height != v->height) {
        fail("Repository::load : OffsetsTable pictures " + fileU + " (" + std::to_string(u->width) +
             " x " + std::to_string(u->height) + ") and " + fileV + " (" +
             std::to_string(v->width) + " x " + std::to_string(v->height) + ") differ in size");
    }
    return std::make_unique<OffsetsTableSymbol>(std::make_unique<OffsetsTable>(*u, *v));
}

// Width and height follow directly, without the "size" keyword that the layer types use.
std::unique_ptr<Symbol> buildZbuffer(TextParser& parser) {
    const int width = parser.readInt();
    const int height = parser.readInt();
    const Size size = checkedSize(width, height, "Zbuffer");
    return std::make_unique<ZbufferSymbol>(std::make_unique<Zbuffer>(size.width, size.height));
}

std::unique_ptr<Symbol> buildPalette(TextParser& parser) {
    return std::make_unique<PaletteSymbol>(ImageLoader::LoadPalette(parser.readToken()));
}

std::unique_ptr<Symbol> buildColor(TextParser& parser) {
    // The script order is alpha, blue, green, red, unlike constColor, which takes red, green,
    // blue. Each number is cut to its low eight bits, so 0 255 128 64 gives 0x004080FF.
    const auto a = static_cast<std::uint32_t>(parser.readInt()) & 0xFFu;
    const auto b = static_cast<std::uint32_t>(parser.readInt()) & 0xFFu;
    const auto g = static_cast<std::uint32_t>(parser.readInt()) & 0xFFu;
    const auto r = static_cast<std::uint32_t>(parser.readInt()) & 0xFFu;
    // 0xAARRGGBB
    return std::make_unique<ColorSymbol>(Color{(a << 24) | (r << 16) | (g << 8) | b});
}

// One template serves the five track types; TrackSymbolOf supplies the symbol class that matches
// the track.
template <typename Track>
std::unique_ptr<Symbol> buildTrack(TextParser& parser) {
    return std::make_unique<typename TrackSymbolOf<Track>::Type>(
        buildKeytrack<Track>(parser.readToken()));
}

// The new parser belongs to the symbol, so its reading position carries over from one user of the
// text to the next.
std::unique_ptr<Symbol> buildText(TextParser& parser) {
    return std::make_unique<TextSymbol>(std::make_unique<TextParser>(parser.readToken()));
}

// Reads the whole file. The buffer grows with the bytes actually read, so an
// archive entry that declares an enormous size cannot cause an allocation
// beyond its real data.
std::unique_ptr<Symbol> buildRawdata(TextParser& parser) {
    const std::string fileName = parser.readToken();
    DataFile file;
    if (!file.open(fileName)) {
        fail("Rawdata : open failure of " + fileName);
    }
    const long declared = file.size();
    // A negative length must be caught before the cast below, which would turn it into a huge
    // unsigned count.
    if (declared < 0) {
        file.close();
        fail("Rawdata : cannot take the length of " + fileName);
    }
    constexpr std::size_t kChunk = 1 << 16;
    const auto length = static_cast<std::size_t>(declared);
    std::vector<std::uint8_t> bytes;
    // Reads at most 65536 bytes a turn: a length of 150000 is asked for as 65536, 65536 and 18928.
    // A length of 0 skips the loop and gives an empty symbol.
    while (bytes.size() < length) {
        const std::size_t offset = bytes.size();
        const std::size_t want = std::min(kChunk, length - offset);
        bytes.resize(offset + want);
        // The address is taken after the resize, which may have moved the buffer.
        const std::size_t got = file.read(bytes.data() + offset, 1, want);
        // Cut back to the bytes that arrived, so the vector's size is the true count for the check
        // after the loop.
        bytes.resize(offset + got);
        if (got < want) {
            break;
        }
    }
    file.close();
    if (bytes.size() != length) {
        fail("Rawdata : " + fileName + " holds " + std::to_string(bytes.size()) +
             " bytes instead of its length " + std::to_string(length));
    }
    return std::make_unique<RawdataSymbol>(std::move(bytes));
}

}  // namespace

ResourceBuilder builtinResourceBuilder(ResourceType type) {
    switch (type) {
        case ResourceType::LayerRle:
            return buildLayerRle;
        case ResourceType::Layer8bpp:
            return buildLayer8bpp;
        case ResourceType::Layer32bpp:
            return buildLayer32bpp;
        case ResourceType::OffsetsTable:
            return buildOffsetsTable;
        case ResourceType::Zbuffer:
            return buildZbuffer;
        case ResourceType::Palette:
            return buildPalette;
        case ResourceType::Color:
            return buildColor;
        case ResourceType::KeytrackSprite:
            return buildTrack<KeytrackSprite>;
        case ResourceType::KeytrackVector3:
            return buildTrack<KeytrackVector3>;
        case ResourceType::KeytrackVector2:
            return buildTrack<KeytrackVector2>;
        case ResourceType::KeytrackFloat:
            return buildTrack<KeytrackFloat>;
        case ResourceType::KeytrackInt:
            return buildTrack<KeytrackInt>;
        case ResourceType::Text:
            return buildText;
        case ResourceType::Rawdata:
            return buildRawdata;
        // These types share the nullptr result, which the repository reports as an unknown type
        // until setResourceBuilder supplies a builder.
        case ResourceType::Meshe:
        case ResourceType::MesheMaterial:
        case ResourceType::Material:
        case ResourceType::Scene:
        case ResourceType::SceneMax:
            break;
    }
    return nullptr;
}

}  // namespace halvane
