#pragma once

#include <span>

#include "script/BuiltinKind.h"

namespace halvane {

class ComponentRegistry;

// Keywords in the complete vocabulary; the table holds those built so far.
inline constexpr int kVocabularySize = 146;

// The built-in vocabulary: one row per component, in registration order
// (BuiltinTable.cpp). The player, the offline renderer and the tools read
// the same rows.
std::span<const BuiltinKind> builtinKinds();

// The row of keyword (exact, case-sensitive), or null.
const BuiltinKind* findBuiltinKind(const char* keyword);

// Registers one creator per row, in table order.
void registerBuiltins(ComponentRegistry& registry);

}  // namespace halvane
