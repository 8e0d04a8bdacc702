// Writes the bundled demo's music, a ProTracker module made entirely here.
#include <cstdio>
#include <cstring>
#include <exception>

#include "ModFile.h"
#include "Song.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(
            "usage: halvane-modgen OUT.mod\n"
            "Writes the bundled demo's music, a ProTracker module made entirely by this\n"
            "program, to OUT.mod.\n",
            stdout);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.mod\n", argv[0]);
        // Exit code 2 stands for wrong usage, 1 for a module that could not be built or written.
        return 2;
    }
    try {
        // The whole module is built in memory before the file is opened, so an exception from
        // either call creates no file and leaves an existing one untouched.
        const std::vector<std::uint8_t> bytes = modgen::serialise(modgen::makeDemoSong());
        std::FILE* out = std::fopen(argv[1], "wb");
        if (out == nullptr) {
            std::fprintf(stderr, "modgen: cannot create %s\n", argv[1]);
            return 1;
        }
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // fclose comes first so that it runs even after a short write. Its result counts too,
        // because buffered bytes may reach the disk only then.
        if (std::fclose(out) != 0 || !ok) {
            std::fprintf(stderr, "modgen: write error on %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "modgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
