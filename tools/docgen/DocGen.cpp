// Writes the component reference (docs/components.md) from the built-in
// registry, so that the reference always says what the player registers.
//
// Usage: halvane_docgen OUTPUT.md

#include <cstdio>
#include <fstream>
#include <string>

#include "ParameterKinds.h"
#include "builtins/BuiltinTable.h"

namespace {

// Pipes would end a Markdown table cell early.
std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') {
            out += "\\|";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(
            "usage: halvane_docgen OUTPUT.md\n"
            "Writes the component reference, generated from the player's built-in\n"
            "registry, to OUTPUT.md.\n",
            stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s OUTPUT.md\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::trunc);
    const auto kinds = halvane::builtinKinds();
    out << "# Component reference\n\n"
        << "Generated from the player's built-in registry by `halvane_docgen`; do not edit.\n"
        << "Components are listed in registry order (" << kinds.size() << " of "
        << halvane::kVocabularySize << " keywords registered by this build).\n\n"
        << "Parameter kinds: a *symbol* is the name of a loaded resource; a *track* is a\n"
        << "track symbol or an inline constant (`constInt 32`, `constFloat 0.5`, ...);\n"
        << "*integer* and *float* are plain numbers; a *file name* is read from the demo\n"
        << "folder or its archive. See `docs/scripting.md`.\n\n";
    int position = 0;
    for (const halvane::BuiltinKind& row : kinds) {
        const halvane::BuiltinKind* kind = &row;
        ++position;
        out << "## " << kind->keyword << "\n\n"
            << "| | |\n|---|---|\n"
            << "| class | `" << kind->className << "` |\n"
            << "| syntax | `" << kind->keyword << " " << cell(kind->syntax) << "` |\n"
            << "| description | " << cell(kind->description) << " |\n";
        const auto parameters = halvane::docgen::parameterKinds(kind->syntax);
        if (!parameters.empty()) {
            out << "| parameters |";
            bool first = true;
            for (const auto& p : parameters) {
                out << (first ? " " : ", ") << "`" << cell(p.text) << "` (" << p.kind << ")";
                first = false;
            }
            out << " |\n";
        }
        out << "\n";
    }
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
