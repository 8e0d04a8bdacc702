#pragma once

#include <vector>

namespace halvane {

class Symbol;

// Records the symbols that a component's constructor fetches from the
// repository, so that the component can hold them for as long as it lives:
// a script that removes a symbol (`sub`) while a component still draws from
// it then leaves the value alive until that component is destroyed, instead
// of leaving the component with a dangling pointer. Recorders nest.
class SymbolUses {
public:
    SymbolUses();
    ~SymbolUses();
    SymbolUses(const SymbolUses&) = delete;
    SymbolUses& operator=(const SymbolUses&) = delete;

    // The symbols recorded so far; recording goes on.
    std::vector<Symbol*> take();

    // Called by every repository lookup: notes the symbol in the innermost
    // active recorder, if any.
    static void record(Symbol* symbol);

private:
    std::vector<Symbol*> symbols_;
    SymbolUses* outer_;
};

// Counts a user on each symbol.
void holdSymbols(const std::vector<Symbol*>& symbols);
// Removes a user from each symbol; a detached symbol without users left is
// destroyed.
void releaseSymbols(const std::vector<Symbol*>& symbols);

}  // namespace halvane
