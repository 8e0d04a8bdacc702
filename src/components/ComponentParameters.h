#pragma once

// The one parameter module of every component (components/, effects2d/,
// components3d/): the typed symbol readers of resources/ that also keep the
// symbol's name for messages, the readers of converted numbers, and the
// creation-time failure.

#include <string>

#include "pixels/Color.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/Palette.h"

namespace halvane {

class Sequencer;
class TextParser;

// A repository value with the name of its symbol.
template <typename T>
struct Named {
    T* value = nullptr;
    const char* name = "";

    T* operator->() const { return value; }
    T& operator*() const { return *value; }
};

Named<Layer32bpp> readLayer32(TextParser& parser);
Named<Layer8bpp> readLayer8(TextParser& parser);
Named<Palette> readPalette(TextParser& parser);
// A Color symbol or an inline constColor.
Named<Color> readColor(TextParser& parser);
// A time read in seconds as a float and kept in whole milliseconds: value x
// 1000 truncated toward zero; values beyond the int range saturate and NaN
// gives 0.
int readMilliseconds(TextParser& parser);

// Logs the block "Fatal: <component> (<script>) : <what>" and raises error
// "<component> : bad parameters". Used where the sizes of the given symbols
// would make a run read or write outside a layer.
[[noreturn]] void rejectParameters(const Sequencer& sequencer, const char* component,
                                   const std::string& what);

// "<name> (WxH)" for messages.
std::string describe(const char* name, const Layer& layer);

}  // namespace halvane
