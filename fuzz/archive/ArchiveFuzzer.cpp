// Opens a fuzzed zip archive and reads every way the loaders do: line reads,
// whole-entry reads sized by the entry's declared length (bounded here as the
// loaders bound it), forward and backward seeks. Nothing may crash or hang.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "io/DataFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/halvane-fuzz-archive-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen("fuzz.zip", "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    halvane::DataFile::setArchive("fuzz.zip");
    for (const char* name : {"main.txt", "MAIN.TXT", "data.bin"}) {
        halvane::DataFile entry;
        if (!entry.open(name)) {
            continue;
        }
        char line[256];
        for (int i = 0; i < 64 && entry.readLine(line, sizeof line) > 0; ++i) {
        }
        entry.seek(0, 0);
        // A declared size can lie: read at most what a loader would accept.
        const long declared = entry.size();
        std::vector<char> bytes(static_cast<std::size_t>(std::clamp(declared, 0L, 1L << 20)));
        entry.read(bytes.data(), 1, bytes.size());
        entry.seek(3, 0);
        entry.seek(-2, 1);
        entry.eof();
    }
    halvane::DataFile::clearArchive();
    return 0;
}
