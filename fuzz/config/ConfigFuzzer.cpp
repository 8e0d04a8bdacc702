// Reads a fuzzed config.txt. Every problem must surface as halvane::error
// with the configuration left in a defined state; anything else is a bug.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/Error.h"
#include "base/PlayerConfig.h"
#include "shell/ConfigReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/halvane-fuzz-config-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen("config.txt", "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    halvane::PlayerConfig config;
    try {
        halvane::readConfig("config.txt", config);
    } catch (const halvane::error&) {
    }
    return 0;
}
