/*
 * Gives tests a private folder to work in, files and zip archives to put there, and the paths of
 * the source and build trees, which come from macros. Failing to create or write something throws,
 * so a test stops at its broken setup instead of at a puzzling result later.
 */
#include "TestSupport.h"

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace halvane::test {

namespace fs = std::filesystem;

// The working directory belongs to the whole process, so nested objects must end in reverse order
// and threads must not each hold one.
ScopedWorkDir::ScopedWorkDir() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "halvane-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the pattern is a writable string and dir_ is
    // set only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    dir_ = pattern;
    fs::current_path(dir_);
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ignored;
    // Leaves the folder before deleting it. The error_code overloads keep filesystem errors from
    // throwing out of the destructor.
    fs::current_path(previous_, ignored);
    fs::remove_all(dir_, ignored);
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // A bare name such as notes.txt has no parent folder to create.
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open too, since writing to an unopened stream leaves it failed.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened yields an empty string, not an error.
    text << in.rdbuf();
    return text.str();
}

void writeZip(const fs::path& path,
              const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        throw std::runtime_error("cannot create " + path.string());
    }
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            // The handle has no owner that would close it when the exception leaves.
            zipClose(zip, nullptr);
            throw std::runtime_error("cannot write " + name + " into " + path.string());
        }
    }
    zipClose(zip, nullptr);
}

std::optional<fs::path> sharedTestData() {
    fs::path dir = sourceDir().parent_path() / "shared" / "testdata";
    if (fs::is_directory(dir)) {
        return dir;
    }
    return std::nullopt;
}

fs::path sourceDir() {
    return HALVANE_SOURCE_DIR;
}
fs::path binaryDir() {
    return HALVANE_BINARY_DIR;
}

}  // namespace halvane::test
