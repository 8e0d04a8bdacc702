// Writes the player's bitmap font: 36 cells (A-Z, then 0-9) stacked
// vertically in one 8-bit PCX picture, each cell the picture's full width.
//
// Usage: halvane_fontgen output.pcx

#include <cstdio>
#include <cstring>

#include "FontPicture.h"
#include "PcxWriter.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(
            "usage: halvane_fontgen OUTPUT.pcx\n"
            "Writes the bitmap font: 36 cells stacked vertically (A-Z, then 0-9) in an\n"
            "8-bit PCX picture.\n",
            stdout);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.pcx\n", argv[0]);
        return 2;
    }
    const halvane::pcx::IndexedPicture picture = halvane::fontgen::buildFontPicture();
    if (!halvane::pcx::writePcx(picture, argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
