#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvane::test {

// A fresh temporary directory that becomes the working directory for the
// lifetime of the object (the log, scripts and pictures are all relative to
// it); the previous working directory is restored and the folder removed.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

// Writes a zip archive holding the given (entry name, bytes) pairs, deflated.
void writeZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& entries);

// The folder of public test files beside the project, when it is present.
std::optional<std::filesystem::path> sharedTestData();

// `seconds` scaled for this build (unoptimised and sanitizer builds run a few
// times slower), for the time limits tests put on the programs they run.
constexpr int scaledSeconds(int seconds) {
    return seconds * HALVANE_TEST_TIMEOUT_SCALE;
}

// The source tree and the build tree of this build.
std::filesystem::path sourceDir();
std::filesystem::path binaryDir();

}  // namespace halvane::test
