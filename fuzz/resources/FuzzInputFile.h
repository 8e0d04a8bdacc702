#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace halvane::fuzz {

// Path of a scratch file in a private temporary folder, rewritten with each
// input (the parsers read files, not memory).
inline const std::string& scratchFile() {
    static const std::string path = [] {
        char pattern[] = "/tmp/halvane-fuzz-XXXXXX";
        const char* dir = mkdtemp(pattern);
        return std::string(dir != nullptr ? dir : "/tmp") + "/input.txt";
    }();
    return path;
}

inline void writeScratch(const std::uint8_t* data, std::size_t size) {
    std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace halvane::fuzz
