/*
 * Resolves names and parameters read from a parser into typed repository objects. Layers,
 * palettes, z-buffers, texts and raw data go through aquireNamed, which reads one token and looks
 * it up; colours and tracks go through aquireParameter, which hands the parser to the repository.
 * Both routes pass checkType before any cast, so a symbol of the wrong type ends in a logged error
 * and an exception.
 */
#include "resources/Parameters.h"

#include <string>

#include "base/Error.h"
#include "base/LogStream.h"
#include "io/TextParser.h"
#include "resources/ResourceSymbols.h"

namespace halvane {

namespace {

// An OffsetsTable symbol also passes where a Layer32bpp is asked for. At namespace scope the
// list's backing array lasts for the whole program.
constexpr std::initializer_list<ResourceType> kLayer32bppTypes = {ResourceType::Layer32bpp,
                                                                  ResourceType::OffsetsTable};

template <typename T>
T* valueOf(Symbol* symbol) {
    // static_cast tests nothing at run time, so T must fit a type that checkType has already
    // accepted.
    return static_cast<T*>(symbol->get());
}

Symbol* aquireNamed(TextParser& parser, std::initializer_list<ResourceType> accepted,
                    const char* expected) {
    const std::string name = parser.readToken();
    return aquireOfType(name.c_str(), accepted, expected);
}

}  // namespace

// Hands back the same symbol on a match, so calls can be nested inside a cast. The symbol is
// dereferenced at once and must not be null; expected serves only the log text.
Symbol* checkType(Symbol* symbol, std::initializer_list<ResourceType> accepted,
                  const char* expected) {
    for (const ResourceType type : accepted) {
        if (symbol->type() == type) {
            return symbol;
        }
    }
    logErrorBlock("Fatal: ", symbol->name, " is a ", resourceTypeName(symbol->type()),
                  ", expected ", expected);
    // The thrown text is fixed; the symbol's name and both types appear only in the log block.
    throw error("Repository::aquire : wrong symbol type");
}

Symbol* aquireOfType(const char* name, std::initializer_list<ResourceType> accepted,
                     const char* expected) {
    return checkType(Repository::instance().aquire(name), accepted, expected);
}

Layer32bpp* aquireLayer32bpp(TextParser& parser) {
    return valueOf<Layer32bpp>(aquireNamed(parser, kLayer32bppTypes, "a Layer32bpp"));
}

Layer8bpp* aquireLayer8bpp(TextParser& parser) {
    // The braced list is a temporary that lives until the end of this full expression, which
    // covers the nested calls.
    return valueOf<Layer8bpp>(aquireNamed(parser, {ResourceType::Layer8bpp}, "a Layer8bpp"));
}

Layer* aquireLayer(TextParser& parser) {
    Symbol* symbol = aquireNamed(parser,
                                 {ResourceType::LayerRle, ResourceType::Layer8bpp,
                                  ResourceType::Layer32bpp, ResourceType::OffsetsTable},
                                 "a layer");
    // get() returns the most derived layer; convert through the right type.
    switch (symbol->type()) {
        // Each case casts to the concrete class first and lets the return convert to Layer*, so
        // the compiler can adjust the address. A type added to the accepted list needs a case
        // here, or it falls into the default and is treated as Layer32bpp.
        case ResourceType::LayerRle:
            return valueOf<LayerRle>(symbol);
        case ResourceType::Layer8bpp:
            return valueOf<Layer8bpp>(symbol);
        case ResourceType::OffsetsTable:
            return valueOf<OffsetsTable>(symbol);
        default:
            return valueOf<Layer32bpp>(symbol);
    }
}

Palette* aquirePalette(TextParser& parser) {
    return valueOf<Palette>(aquireNamed(parser, {ResourceType::Palette}, "a Palette"));
}

Zbuffer* aquireZbuffer(TextParser& parser) {
    return valueOf<Zbuffer>(aquireNamed(parser, {ResourceType::Zbuffer}, "a Zbuffer"));
}

TextParser* aquireText(TextParser& parser) {
    return valueOf<TextParser>(aquireNamed(parser, {ResourceType::Text}, "a Text"));
}

RawdataSymbol* aquireRawdata(TextParser& parser) {
    // Here the symbol itself is the result, so this downcasts the Symbol instead of going through
    // get().
    return static_cast<RawdataSymbol*>(aquireNamed(parser, {ResourceType::Rawdata}, "a Rawdata"));
}

Color* aquireColor(TextParser& parser) {
    return valueOf<Color>(checkType(aquireParameter(parser), {ResourceType::Color}, "a Color"));
}

template <typename Track>
Track* aquireTrack(TextParser& parser) {
    // Taking the resource type from Track keeps the check and the cast in step.
    constexpr ResourceType kType = TrackSymbolOf<Track>::kType;
    return valueOf<Track>(checkType(aquireParameter(parser), {kType}, resourceTypeName(kType)));
}

template KeytrackInt* aquireTrack<KeytrackInt>(TextParser&);
template KeytrackFloat* aquireTrack<KeytrackFloat>(TextParser&);
template KeytrackVector2* aquireTrack<KeytrackVector2>(TextParser&);
template KeytrackVector3* aquireTrack<KeytrackVector3>(TextParser&);
template KeytrackSprite* aquireTrack<KeytrackSprite>(TextParser&);

KeytrackInt* aquireKeytrackInt(TextParser& parser) {
    return aquireTrack<KeytrackInt>(parser);
}
KeytrackFloat* aquireKeytrackFloat(TextParser& parser) {
    return aquireTrack<KeytrackFloat>(parser);
}
KeytrackVector2* aquireKeytrackVector2(TextParser& parser) {
    return aquireTrack<KeytrackVector2>(parser);
}
KeytrackVector3* aquireKeytrackVector3(TextParser& parser) {
    return aquireTrack<KeytrackVector3>(parser);
}
KeytrackSprite* aquireKeytrackSprite(TextParser& parser) {
    return aquireTrack<KeytrackSprite>(parser);
}

Symbol* aquireParameter(TextParser& parser) {
    // Does no type check itself, which is why the colour and track functions wrap it in checkType.
    return Repository::instance().aquireParameter(parser);
}

}  // namespace halvane
