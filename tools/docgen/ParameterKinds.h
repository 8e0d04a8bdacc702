#pragma once

#include <string>
#include <vector>

namespace halvane::docgen {

// One parameter of a syntax string and what a script writes for it.
struct Parameter {
    std::string text;  // as written in the syntax string
    std::string kind;  // "symbol", "track", "integer", "float", "file name", ...
};

// Splits a component's syntax string into its parameters and names the kind
// of each from the naming habits of the vocabulary: a "(int)" or "(float)"
// prefix gives a plain number, a name ending in "Track" (or "track") a track
// that may be an inline constant, "(nom de fichier)" a file name, and any
// other name a repository symbol.
std::vector<Parameter> parameterKinds(const std::string& syntax);

}  // namespace halvane::docgen
