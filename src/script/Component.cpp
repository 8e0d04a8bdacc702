/*
 * Pairs each hold on a repository symbol with a release when the component is destroyed.
 */
#include "script/Component.h"

#include <utility>

#include "resources/SymbolUses.h"

namespace halvane {

Component::~Component() {
    releaseSymbols(heldSymbols_);
}

void Component::holdSymbols(std::vector<Symbol*> symbols) {
    // The qualifier is needed: the plain name would find this member instead of the free function.
    halvane::holdSymbols(symbols);
    heldSymbols_.insert(heldSymbols_.end(), symbols.begin(), symbols.end());
}

}  // namespace halvane
