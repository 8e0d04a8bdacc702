#pragma once

#include <string>
#include <vector>

namespace halvane::render {

// The static half of halvane-render --check: reads main.txt and every script
// it names literally, in the working directory (the demo folder), without
// running anything. Each finding is one line "FILE:LINE: what is wrong":
// an unknown statement keyword, a component line with fewer parameters than
// its syntax string asks, a malformed timing line, a file named for loading
// that is missing or differs in case, a symbol used before any statement adds
// it. Reads config.txt for its ARCHIVE option (files then come from the zip).
std::vector<std::string> checkScripts();

// The same for one script and the scripts it names; `known` holds the
// symbols that exist before it runs.
std::vector<std::string> checkScripts(const std::string& script, std::vector<std::string> known);

}  // namespace halvane::render
