#pragma once

#include <span>
#include <vector>

#include "script/BuiltinKind.h"

namespace halvane {

class ComponentRegistry;

// The built-in vocabulary.
//
// The 146 keywords and their class names live in one table, in registration
// order (BuiltinTable.cpp). The rows with syntax, description and factory
// come from the component families: each family defines, in its own folder,
// one function returning its rows, e.g.
//
//   // src/components/FillCopyFadeKinds.cpp
//   std::span<const BuiltinKind> fillCopyFadeKinds() {
//       static constexpr BuiltinKind kKinds[] = {
//           builtinKind<FillColor32bpp>("fillColor32bpp", "...", "..."),
//           ...
//       };
//       return kKinds;
//   }
//
// and adds exactly one line, HALVANE_BUILTIN_FAMILY(fillCopyFadeKinds), to
// src/script/BuiltinFamilies.inc. A row's keyword must be one of the 146 and
// its className the one the table gives; the script tests check both.

// One keyword of the vocabulary and its class name.
struct BuiltinKeyword {
    const char* keyword;
    const char* className;
};

inline constexpr int kBuiltinCount = 146;

// The 146 keywords in registration order.
std::span<const BuiltinKeyword> builtinKeywords();

// Every row provided by the families, in family order (not table order).
std::vector<const BuiltinKind*> familyKinds();

// The row for keyword, or null when its family has not provided it.
const BuiltinKind* findBuiltinKind(const char* keyword);

// The provided rows in table order; the full 146 once every family is in.
std::vector<const BuiltinKind*> availableBuiltinKinds();

// Registers one new creator per available row, in table order.
void registerBuiltins(ComponentRegistry& registry);

}  // namespace halvane
