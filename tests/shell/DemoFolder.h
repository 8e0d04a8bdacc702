#pragma once

#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace halvane::test {

// A demo in a fresh working directory: config.txt, main.txt and the bitmap
// font the build generates.
class DemoFolder {
public:
    DemoFolder(const std::string& config, const std::string& mainScript) {
        writeFile("config.txt", config);
        writeFile("main.txt", mainScript);
        std::filesystem::copy_file(fontFile(), "police.pcx");
    }

    static std::filesystem::path fontFile() { return binaryDir() / "fixtures" / "police.pcx"; }
    std::string log() const { return readFile(dir_.path() / "logfile.txt"); }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    ScopedWorkDir dir_;
};

}  // namespace halvane::test
