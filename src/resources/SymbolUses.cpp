/*
 * Tracks which symbols a component fetches and counts their users. Live recorders form a stack
 * through outer_, so they must be destroyed in reverse order of creation.
 */
#include "resources/SymbolUses.h"

#include "resources/Symbol.h"

namespace halvane {

namespace {

SymbolUses* innermost = nullptr;

}  // namespace

SymbolUses::SymbolUses() : outer_(innermost) {
    innermost = this;
}

SymbolUses::~SymbolUses() {
    innermost = outer_;
}

std::vector<Symbol*> SymbolUses::take() {
    return std::move(symbols_);
}

void SymbolUses::record(Symbol* symbol) {
    if (innermost != nullptr && symbol != nullptr) {
        innermost->symbols_.push_back(symbol);
    }
}

void holdSymbols(const std::vector<Symbol*>& symbols) {
    for (Symbol* symbol : symbols) {
        ++symbol->users;
    }
}

void releaseSymbols(const std::vector<Symbol*>& symbols) {
    for (Symbol* symbol : symbols) {
        // A symbol listed twice was counted twice, so it is deleted only at its last release.
        if (--symbol->users == 0 && symbol->detached) {
            delete symbol;
        }
    }
}

}  // namespace halvane
