/*
 * Turns script tokens into typed values for component constructors and reports parameters that
 * cannot be used. The layer and palette readers take one token, have the symbol's type checked
 * against an accepted list, and only then cast its value.
 */
#include "components/ComponentParameters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/Error.h"
#include "base/LogStream.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"
#include "script/Sequencer.h"

namespace halvane {

namespace {

// The cast is unchecked, so the symbol must already have passed a type check that fits T. The name
// is the symbol's own, because the token string read in readSymbol is destroyed on return.
template <typename T>
Named<T> named(Symbol* symbol) {
    return Named<T>{static_cast<T*>(symbol->get()), symbol->name};
}

Symbol* readSymbol(TextParser& parser, std::initializer_list<ResourceType> accepted,
                   const char* expected) {
    const std::string name = parser.readToken();
    return aquireOfType(name.c_str(), accepted, expected);
}

}  // namespace

// An OffsetsTable symbol is accepted too and is handled as a Layer32bpp from here on.
Named<Layer32bpp> readLayer32(TextParser& parser) {
    return named<Layer32bpp>(
        readSymbol(parser, {ResourceType::Layer32bpp, ResourceType::OffsetsTable}, "a Layer32bpp"));
}

Named<Layer8bpp> readLayer8(TextParser& parser) {
    return named<Layer8bpp>(readSymbol(parser, {ResourceType::Layer8bpp}, "a Layer8bpp"));
}

Named<Palette> readPalette(TextParser& parser) {
    return named<Palette>(readSymbol(parser, {ResourceType::Palette}, "a Palette"));
}

Named<Color> readColor(TextParser& parser) {
    return named<Color>(checkType(aquireParameter(parser), {ResourceType::Color}, "a Color"));
}

int readMilliseconds(TextParser& parser) {
    const double ms = parser.readFloat() * 1000.0;
    // NaN has to be caught before the clamp, which would pass it on to an int conversion with
    // undefined behaviour. For ordinary values, 1.2345 s gives 1234 and -0.0015 s gives -1;
    // 3000000 s stops at the largest int.
    if (std::isnan(ms)) {
        return 0;
    }
    return static_cast<int>(std::clamp(ms, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

void rejectParameters(const Sequencer& sequencer, const char* component, const std::string& what) {
    logErrorBlock("Fatal: ", component, " (", sequencer.scriptName(), ") : ", what);
    throw error(std::string(component) + " : bad parameters");
}

std::string describe(const char* name, const Layer& layer) {
    return std::string(name) + " (" + std::to_string(layer.width) + "x" +
           std::to_string(layer.height) + ")";
}

}  // namespace halvane
