/*
 * Tests whether a file can be read and has a zip end record near its end, and returns the reason
 * if not. Just the tail that can hold the record is loaded.
 */
#include "io/ArchiveCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace halvane {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The end-of-central-directory record: a 22-byte record, signature PK\5\6,
// followed by a comment of at most 65535 bytes.
constexpr long kEndRecordBytes = 22;
constexpr long kMaxCommentBytes = 65535;
constexpr char kEndSignature[4] = {'P', 'K', 5, 6};

}  // namespace

std::string archiveProblem(const std::string& name) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        return "cannot be opened";
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        return "cannot be read";
    }
    const long size = std::ftell(file.get());
    // A failed ftell returns -1 and so ends here too.
    if (size < kEndRecordBytes) {
        return "is not a zip archive (too short)";
    }
    // At most 22 + 65535 = 65557 bytes; a smaller file is read whole.
    const long tail = std::min(size, kEndRecordBytes + kMaxCommentBytes);
    std::vector<char> bytes(static_cast<std::size_t>(tail));
    if (std::fseek(file.get(), size - tail, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return "cannot be read";
    }
    // Starts at the last offset where a whole record fits, which is where it lies when there is no
    // comment, and moves back over a possible comment.
    for (long at = tail - kEndRecordBytes; at >= 0; --at) {
        if (std::memcmp(bytes.data() + at, kEndSignature, sizeof kEndSignature) == 0) {
            return "";
        }
    }
    return "is not a zip archive (no directory record)";
}

}  // namespace halvane
