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

// The source tree and the build tree of this build.
std::filesystem::path sourceDir();
std::filesystem::path binaryDir();

}  // namespace halvane::test
