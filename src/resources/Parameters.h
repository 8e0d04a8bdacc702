#pragma once

#include <initializer_list>

#include "resources/Keytrack.h"
#include "resources/Repository.h"
#include "resources/Symbol.h"

namespace halvane {

class TextParser;
class Layer;
class Layer32bpp;
class Layer8bpp;
class Zbuffer;
struct Palette;
struct Color;

// Typed parameter readers for component constructors. Each reads one token
// from the parser and returns the repository value it names. A missing name
// ends with the repository's "was not found" failure; a symbol of another
// type logs "Fatal: <name> is a <type>, expected <what>" and raises error
// "Repository::aquire : wrong symbol type". Values stay owned by the
// repository.

// The symbol named `name` if its type is one of `accepted`, checked as above.
Symbol* aquireOfType(const char* name, std::initializer_list<ResourceType> accepted,
                     const char* expected);
// The same for a symbol already fetched (an inline constant included).
Symbol* checkType(Symbol* symbol, std::initializer_list<ResourceType> accepted,
                  const char* expected);

// A Layer32bpp or OffsetsTable symbol (the screen included).
Layer32bpp* aquireLayer32bpp(TextParser& parser);
Layer8bpp* aquireLayer8bpp(TextParser& parser);
// Any layer: LayerRle, Layer8bpp, Layer32bpp or OffsetsTable.
Layer* aquireLayer(TextParser& parser);
Palette* aquirePalette(TextParser& parser);
Zbuffer* aquireZbuffer(TextParser& parser);
// The parser of a Text symbol, positioned where the last reader left it.
TextParser* aquireText(TextParser& parser);
RawdataSymbol* aquireRawdata(TextParser& parser);

// A Color symbol or an inline constColor.
Color* aquireColor(TextParser& parser);

// Track parameters: a track symbol of the kind or the matching inline
// constant (constInt, constFloat, constVector2, constVector3, constSprite).
KeytrackInt* aquireKeytrackInt(TextParser& parser);
KeytrackFloat* aquireKeytrackFloat(TextParser& parser);
KeytrackVector2* aquireKeytrackVector2(TextParser& parser);
KeytrackVector3* aquireKeytrackVector3(TextParser& parser);
KeytrackSprite* aquireKeytrackSprite(TextParser& parser);

// The same as a template over the track class, for generic components.
template <typename Track>
Track* aquireTrack(TextParser& parser);

// Repository::instance().aquireParameter(parser).
Symbol* aquireParameter(TextParser& parser);

}  // namespace halvane
