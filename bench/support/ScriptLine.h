#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builtins/BuiltinTable.h"
#include "io/TextParser.h"
#include "script/BuiltinKind.h"
#include "script/Component.h"
#include "script/Sequencer.h"

namespace halvane::bench {

// Makes a folder of that name in the temporary folder and works in it, so
// that the script files written here, and the log, stay out of the way.
inline void enterScratchFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
}

// A parser standing after the keyword of a one-line script, as a creator sees
// it, kept alive for the whole run. Each "@" in the line is replaced by
// `size`, the index of the frame size that the symbol names carry.
inline TextParser& scriptLine(std::string line, int size) {
    static std::vector<std::unique_ptr<TextParser>> parsers;
    const std::string suffix = std::to_string(size);
    for (std::size_t p; (p = line.find('@')) != std::string::npos;) {
        line.replace(p, 1, suffix);
    }
    const std::string file = "bench-line-" + std::to_string(parsers.size()) + ".txt";
    std::ofstream(file) << line << "\n";
    parsers.push_back(std::make_unique<TextParser>(file));
    parsers.back()->nextLine();
    parsers.back()->readToken();
    return *parsers.back();
}

// The symbol name `base` followed by the index of a frame size, the name that
// "@" stands for in scriptLine. The repository does not copy names, so it is
// kept for the whole run.
inline const char* sizedName(const char* base, int size) {
    static std::vector<std::unique_ptr<std::string>> names;
    names.push_back(std::make_unique<std::string>(base + std::to_string(size)));
    return names.back()->c_str();
}

// The sequencer of an empty script, for the components that name theirs in
// messages; it lives for the whole run.
inline Sequencer& benchSequencer() {
    static std::unique_ptr<Sequencer> sequencer = [] {
        { std::ofstream("bench-main.txt") << ""; }
        return std::make_unique<Sequencer>("bench-main.txt");
    }();
    return *sequencer;
}

// Builds component T from `line` for a given frame size (see scriptLine), as
// its creator does.
template <typename T>
std::function<std::unique_ptr<Component>(int)> maker(const char* line) {
    return
        [line](int size) { return createComponent<T>(benchSequencer(), scriptLine(line, size)); };
}

// Creates the built-in component of a whole script line through its
// registry row, as the sequencer would.
inline std::unique_ptr<Component> createBuiltin(Sequencer& sequencer, const std::string& line) {
    { std::ofstream("line.txt") << line << "\n"; }
    TextParser parser("line.txt");
    parser.nextLine();
    const std::string keyword = parser.readToken();
    return findBuiltinKind(keyword.c_str())->create(sequencer, parser);
}

}  // namespace halvane::bench
