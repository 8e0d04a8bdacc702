// Runs the top-level sequencer over a fuzzed main.txt for a few frames,
// against the built-in vocabulary, with a few resources loaded beforehand.
// Every failure must surface as halvane::error; anything else is a bug.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Error.h"
#include "base/PlayerConfig.h"
#include "builtins/BuiltinTable.h"
#include "resources/Repository.h"
#include "script/DemoEnd.h"
#include "script/Sequencer.h"

namespace {

void writeText(const char* name, const std::string& text) {
    if (std::FILE* file = std::fopen(name, "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

// The resources every input starts with, loaded through the load statement.
const char* const kSetupScript =
    "add screen Layer32bpp size 64 48\n"
    "add work Layer32bpp size 64 48\n"
    "add small Layer8bpp size 32 32\n"
    "add tint Color 255 10 20 30\n"
    "add depth Zbuffer 64 48\n"
    "add track KeytrackFloat track.txt\n"
    "add rendu KeytrackInt rendu.txt\n";

// A 16 x 16 8-bit PCX of a gradient with a palette, for inputs that load
// pictures, palettes and run-length layers.
std::string gradientPcx() {
    std::string bytes(128, '\0');
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    bytes[8] = 15;   // xMax
    bytes[10] = 15;  // yMax
    bytes[65] = 1;   // planes
    bytes[66] = 16;  // bytes per line
    for (int i = 0; i < 256; ++i) {
        if (i >= 0xC0) {
            bytes += static_cast<char>(0xC1);
        }
        bytes += static_cast<char>(i);
    }
    bytes += static_cast<char>(12);
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
        bytes += static_cast<char>(255 - i);
        bytes += static_cast<char>(i / 2);
    }
    return bytes;
}

void loadResources() {
    halvane::Repository::instance().clear();
    halvane::Sequencer setup("setup.txt");
    setup.run(1.0f);
}

// The scripts run inside a scratch folder of their own; the fuzzer's own
// working directory (corpus and crash files) is restored after each input.
std::string scratchDir;
std::string fuzzerDir;

void enter(const std::string& dir) {
    if (chdir(dir.c_str()) != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/halvane-fuzz-script-XXXXXX";
    char* cwd = getcwd(nullptr, 0);
    if (mkdtemp(pattern) == nullptr || cwd == nullptr) {
        std::abort();
    }
    fuzzerDir = cwd;
    std::free(cwd);
    scratchDir = pattern;
    enter(scratchDir);
    halvane::playerConfig.noSound = true;
    writeText("setup.txt", kSetupScript);
    writeText("track.txt", "linear 2 1.0\n0.0 0\n1.0 1\n");
    writeText("rendu.txt", "square 2 1.0\n32 0\n16 1\n");
    writeText("inner.txt", "wait 0.5\nwaitFrame\n% x\n%\n");
    writeText("pal.pcx", gradientPcx());
    writeText("text.txt", "HELLO\nWORLD\n");
    writeText("spr.txt", "linear 2 1.0\n0 0 1 1 0\n1 1 2 2 1\n");
    writeText("vec.txt", "linear 2 1.0\n0 0 0\n1 1 1\n");
    try {
        loadResources();
    } catch (const halvane::error& e) {
        std::fprintf(stderr, "fuzz_script setup failed: %s\n", e.message().c_str());
        std::abort();
    }
    enter(fuzzerDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter(scratchDir);
    writeText("main.txt", std::string(reinterpret_cast<const char*>(data), size));
    halvane::demoEnded = false;
    try {
        loadResources();
        halvane::Sequencer sequencer("main.txt", &halvane::registerBuiltins);
        halvane::registerBuiltins(sequencer.registry());
        for (float t : {0.0f, 0.04f, 0.5f, 1.0f, 3.0f, 10.0f, 100.0f}) {
            sequencer.run(t);
            if (halvane::demoEnded) {
                break;
            }
        }
    } catch (const halvane::error& e) {
        // HALVANE_FUZZ_VERBOSE=1 shows why an input stopped, for triage.
        if (std::getenv("HALVANE_FUZZ_VERBOSE")) {
            std::fprintf(stderr, "error: %s\n", e.message().c_str());
        }
    }
    enter(fuzzerDir);
    return 0;
}
