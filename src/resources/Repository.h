#pragma once

#include <memory>
#include <string>

#include "resources/Symbol.h"

namespace halvane {

class TextParser;

// Builds the symbol of one resource type from the arguments of a load
// statement (the parser stands after the type keyword).
using ResourceBuilder = std::unique_ptr<Symbol> (*)(TextParser& parser);

// The one table of named resources. Lookups compare names exactly,
// case-sensitively, from slot 0 up; the first match wins.
class Repository {
public:
    static constexpr int kCapacity = 256;

    // Created empty on first use and never destroyed.
    static Repository& instance();

    // Registers a symbol built elsewhere (the screen layer). `name` is not
    // copied: it must outlive the symbol. A name already present logs the
    // "already in the repository" block and is added anyway.
    void add(std::unique_ptr<Symbol> symbol, const char* name);
    // Removes and destroys the symbol; the last entry moves into its slot. A
    // symbol that a live component holds is destroyed with that component.
    void sub(const char* name);
    // The symbol named `name`; logs "Fatal: <name> was not found" and raises
    // error "Repository::aquire failure" when there is none.
    Symbol* aquire(const char* name);
    // The load statement: name, type keyword and the type's arguments, read
    // from the parser positioned after the keyword "add".
    void load(TextParser& parser);
    // A parameter that may be an inline constant (constFloat, constInt,
    // constVector2, constVector3, constSprite, constColor followed by its
    // numbers) instead of a symbol name. A constant becomes a "dummySymbol"
    // entry that keeps its slot for the rest of the run.
    Symbol* aquireParameter(TextParser& parser);

    // The symbol named `name`, or nullptr; logs nothing.
    Symbol* find(const char* name) const;
    int count() const { return count_; }
    Symbol* at(int slot) const {
        return slot >= 0 && slot < count_ ? symbols_[slot].get() : nullptr;
    }

    // Destroys every entry (tests and tools that run several demos; the
    // player never empties the repository).
    void clear();

    // Lets a later subsystem provide the builder of one of the 19 resource
    // types (Meshe, MesheMaterial, Material, Scene and SceneMax come with the
    // 3D side, scene3d);
    // until then that keyword is an unknown resource type.
    static void setResourceBuilder(ResourceType type, ResourceBuilder builder);

private:
    Repository() = default;
    int findSlot(const char* name) const;
    // Destroys a symbol taken out of the table, or detaches it when a live
    // component still holds it.
    static void discard(std::unique_ptr<Symbol> symbol);
    // Appends without any log line; raises error when the table is full.
    Symbol* append(std::unique_ptr<Symbol> symbol, const char* nameForMessage);

    std::unique_ptr<Symbol> symbols_[kCapacity];
    int count_ = 0;
};

}  // namespace halvane
