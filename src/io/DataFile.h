#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace halvane {

// One open data file: a plain file on disk, or, once setArchive has been
// called, an entry of the one zip archive (looked up case-insensitively).
// Failures are reported only through results: open false, read 0.
class DataFile {
public:
    DataFile() = default;
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Switches every later open to entries of the zip archive `name`.
    static void setArchive(const std::string& name);
    // Back to plain files (used by tests and the offline renderer).
    static void clearArchive();
    static bool archiveMode();

    // Sees every name opened from then on and returns the name actually
    // opened (tools that check what a demo reads); an empty hook removes it.
    using NameHook = std::function<std::string(const std::string& name)>;
    static void setNameHook(NameHook hook);

    // At most this many archive entries can be open at once.
    static constexpr int kMaxOpenEntries = 32;

    bool open(const std::string& name);
    // Returns the archive reader's result in archive mode, 0 otherwise.
    int close();
    bool isOpen() const;

    // Reads up to count items of size bytes; returns the complete items read.
    std::size_t read(void* buffer, std::size_t size, std::size_t count);
    // True at the end of the data, and once the data cannot be read further
    // (see failed()), so that a loop reading up to the end always stops.
    bool eof();
    // True once a read failed for another reason than the end of the data:
    // a damaged archive entry, or a folder opened as a file.
    bool failed();
    // whence 0 from the start, 1 from the current position, 2 from the end
    // (not supported inside the archive: no effect).
    void seek(long offset, int whence);
    // Length of the file in bytes.
    long size();
    // Reads one line of at most capacity - 1 bytes, without its line feed,
    // NUL-terminated; returns the bytes stored (0 at the end of the data).
    std::size_t readLine(char* buffer, std::size_t capacity);

private:
    long tell();
    bool reopenEntry();

    std::FILE* stream_ = nullptr;  // plain mode
    int slot_ = -1;                // archive mode: index of the open entry
    bool entryFailed_ = false;     // archive mode: the entry could not be decompressed
};

}  // namespace halvane
