#pragma once

#include <memory>
#include <type_traits>

#include "resources/SymbolUses.h"
#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

using ComponentFactory = std::unique_ptr<Component> (*)(Sequencer& sequencer, TextParser& parser);

// One row of the built-in vocabulary: everything the registry listing and
// the documentation tool show about a kind, and how to build it.
struct BuiltinKind {
    const char* keyword;      // script keyword, e.g. "fillColor32bpp"
    const char* className;    // returned by name() of creator and component
    const char* syntax;       // parameter syntax, exactly as listed
    const char* description;  // one line of French
    ComponentFactory create;
};

// Builds a T from a script line: T's constructor reads its own parameters.
// T is constructed from (Sequencer&, TextParser&) when it has such a
// constructor, otherwise from (TextParser&).
// The symbols the constructor fetches are held by the component while it
// lives, so that a script removing one of them cannot pull it away.
template <typename T>
std::unique_ptr<Component> createComponent(Sequencer& sequencer, TextParser& parser) {
    SymbolUses uses;
    std::unique_ptr<Component> component;
    if constexpr (std::is_constructible_v<T, Sequencer&, TextParser&>) {
        component = std::make_unique<T>(sequencer, parser);
    } else {
        (void)sequencer;
        component = std::make_unique<T>(parser);
    }
    component->holdSymbols(uses.take());
    return component;
}

// A row for component class T, whose class name is T::kClassName; T's name()
// should return kClassName too, so the text lives in one place:
//
//   class FillColor32bpp : public Component {
//   public:
//       static constexpr const char* kClassName = "FillColor32bpp";
//       explicit FillColor32bpp(TextParser& parser);
//       const char* name() const override { return kClassName; }
//       void run(float localTime) override;
//   };
//
//   builtinKind<FillColor32bpp>("fillColor32bpp", "layer colorTrack", "remplit ...")
template <typename T>
constexpr BuiltinKind builtinKind(const char* keyword, const char* syntax,
                                  const char* description) {
    return BuiltinKind{keyword, T::kClassName, syntax, description, &createComponent<T>};
}

}  // namespace halvane
