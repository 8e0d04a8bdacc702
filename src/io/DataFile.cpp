/*
 * Gives plain files and zip entries one reading interface. Opening picks the mode: a plain file
 * sets stream_, an archive entry takes a slot in the shared archive state, and later calls branch
 * on whichever is set. Zip entries only decompress forwards, so a backward seek restarts the entry
 * and discards bytes up to the target. The slot table is shared by all objects without locking.
 */
#include "io/DataFile.h"

#include <unzip.h>

#include <algorithm>
#include <array>
#include <string>

namespace halvane {

namespace {

// The one archive that every DataFile reads from once setArchive is called.
// Each open entry has its own handle on the archive file.
struct ArchiveState {
    bool archiveMode = false;
    std::string archiveName;
    std::array<unzFile, DataFile::kMaxOpenEntries> entryHandles{};
    std::array<std::string, DataFile::kMaxOpenEntries> entryNames;
};

// Built on first use, so it is ready even when called during static initialisation.
ArchiveState& archive() {
    static ArchiveState state;
    return state;
}

// Case sensitivity value 2: letters compare case-insensitively.
constexpr int kCaseInsensitive = 2;

// Discards bytes through a small fixed buffer.
bool skipEntryBytes(unzFile handle, long count) {
    char scratch[4096];
    while (count > 0) {
        const int chunk = static_cast<int>(std::min<long>(count, sizeof scratch));
        const int got = unzReadCurrentFile(handle, scratch, static_cast<unsigned>(chunk));
        if (got <= 0) {
            return false;
        }
        count -= got;
    }
    return true;
}

}  // namespace

DataFile::~DataFile() {
    close();
}

void DataFile::setArchive(const std::string& name) {
    ArchiveState& state = archive();
    for (int i = 0; i < kMaxOpenEntries; ++i) {
        state.entryHandles[i] = nullptr;
        state.entryNames[i].clear();
    }
    state.archiveMode = true;
    state.archiveName = name;
}

// The entry handles stay in place, so an entry that is already open can still be read and closed;
// only later opens go to plain files.
void DataFile::clearArchive() {
    ArchiveState& state = archive();
    state.archiveMode = false;
    state.archiveName.clear();
}

bool DataFile::archiveMode() {
    return archive().archiveMode;
}

bool DataFile::isOpen() const {
    return stream_ != nullptr || slot_ >= 0;
}

namespace {

DataFile::NameHook& nameHook() {
    static DataFile::NameHook hook;
    return hook;
}

}  // namespace

void DataFile::setNameHook(NameHook hook) {
    nameHook() = std::move(hook);
}

bool DataFile::open(const std::string& requested) {
    // Closing first frees this object's own slot for reuse and leaves the object closed if the
    // open fails.
    close();
    const std::string name = nameHook() ? nameHook()(requested) : requested;
    entryFailed_ = false;
    ArchiveState& state = archive();
    if (!state.archiveMode) {
        stream_ = std::fopen(name.c_str(), "rb");
        return stream_ != nullptr;
    }
    // A null handle marks a free slot. With all 32 taken, the open fails before the archive is
    // touched.
    int slot = -1;
    for (int i = 0; i < kMaxOpenEntries; ++i) {
        if (state.entryHandles[i] == nullptr) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        return false;
    }
    unzFile handle = unzOpen64(state.archiveName.c_str());
    if (handle == nullptr) {
        return false;
    }
    if (unzLocateFile(handle, name.c_str(), kCaseInsensitive) != UNZ_OK ||
        unzOpenCurrentFile(handle) != UNZ_OK) {
        unzClose(handle);
        return false;
    }
    // The slot is claimed only once the entry is open, so the failure paths above have just the
    // local handle to release. The name is kept for reopenEntry.
    state.entryHandles[slot] = handle;
    state.entryNames[slot] = name;
    slot_ = slot;
    return true;
}

int DataFile::close() {
    int result = 0;
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (slot_ >= 0) {
        ArchiveState& state = archive();
        unzFile handle = state.entryHandles[slot_];
        unzCloseCurrentFile(handle);
        result = unzClose(handle);
        state.entryHandles[slot_] = nullptr;
        state.entryNames[slot_].clear();
        slot_ = -1;
    }
    return result;
}

std::size_t DataFile::read(void* buffer, std::size_t size, std::size_t count) {
    if (size == 0 || count == 0) {
        return 0;
    }
    if (stream_ != nullptr) {
        return std::fread(buffer, size, count, stream_);
    }
    if (slot_ < 0) {
        return 0;
    }
    unzFile handle = archive().entryHandles[slot_];
    char* out = static_cast<char*>(buffer);
    std::size_t wanted = size * count;
    std::size_t got = 0;
    // The reader takes at most an unsigned int per call.
    while (got < wanted) {
        // Capping a chunk at 2^30 bytes also keeps the returned count within an int.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(wanted - got, 1u << 30));
        const int n = unzReadCurrentFile(handle, out + got, chunk);
        if (n <= 0) {
            // Zero means the end of the entry and a negative result an error. The flag then stays
            // set until the next open.
            entryFailed_ = entryFailed_ || n < 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // Only whole items count: with size 4 and 10 bytes left, the buffer receives 10 bytes but the
    // result is 2.
    return got / size;
}

bool DataFile::eof() {
    // Checked first because a stream whose read failed need not have its end-of-file flag set, and
    // a loop waiting for that would never stop.
    if (failed()) {
        return true;
    }
    if (stream_ != nullptr) {
        return std::feof(stream_) != 0;
    }
    if (slot_ < 0) {
        return true;
    }
    return unzeof(archive().entryHandles[slot_]) != 0;
}

bool DataFile::failed() {
    if (stream_ != nullptr) {
        return std::ferror(stream_) != 0;
    }
    return slot_ >= 0 && entryFailed_;
}

long DataFile::tell() {
    if (stream_ != nullptr) {
        return std::ftell(stream_);
    }
    if (slot_ < 0) {
        return 0;
    }
    return static_cast<long>(unztell64(archive().entryHandles[slot_]));
}

// Needs an open slot. Locating the entry again and opening it puts the position back at byte 0.
bool DataFile::reopenEntry() {
    ArchiveState& state = archive();
    unzFile handle = state.entryHandles[slot_];
    unzCloseCurrentFile(handle);
    return unzLocateFile(handle, state.entryNames[slot_].c_str(), kCaseInsensitive) == UNZ_OK &&
           unzOpenCurrentFile(handle) == UNZ_OK;
}

void DataFile::seek(long offset, int whence) {
    if (stream_ != nullptr) {
        std::fseek(stream_, offset, whence == 2 ? SEEK_END : whence == 1 ? SEEK_CUR : SEEK_SET);
        return;
    }
    if (slot_ < 0 || (whence != 0 && whence != 1)) {
        return;
    }
    // From position 100, seek(150, 0) discards 50 bytes; seek(-30, 1) has target 70, so it reopens
    // the entry and discards 70. A negative target leaves the position alone.
    const long current = tell();
    const long target = whence == 0 ? offset : current + offset;
    if (target == current || target < 0) {
        return;
    }
    unzFile handle = archive().entryHandles[slot_];
    if (target > current) {
        skipEntryBytes(handle, target - current);
        return;
    }
    if (reopenEntry()) {
        skipEntryBytes(handle, target);
    }
}

long DataFile::size() {
    if (stream_ != nullptr) {
        // The length is found by moving to the end, so the position is saved and restored for the
        // caller.
        const long position = std::ftell(stream_);
        std::fseek(stream_, 0, SEEK_END);
        const long length = std::ftell(stream_);
        std::fseek(stream_, position, SEEK_SET);
        return length;
    }
    if (slot_ < 0) {
        return 0;
    }
    // The uncompressed length comes from the archive's own record of the entry, so the read
    // position does not move.
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive().entryHandles[slot_], &info, nullptr, 0, nullptr, 0,
                                nullptr, 0) != UNZ_OK) {
        return 0;
    }
    return static_cast<long>(info.uncompressed_size);
}

std::size_t DataFile::readLine(char* buffer, std::size_t capacity) {
    if (capacity == 0) {
        return 0;
    }
    std::size_t stored = 0;
    // One byte is reserved for the NUL. An overlong line continues in the next call: with capacity
    // 8, "0123456789" comes back as "0123456", then "789".
    while (stored + 1 < capacity) {
        char byte;
        if (stream_ != nullptr) {
            const int c = std::getc(stream_);
            if (c == EOF) {
                break;
            }
            byte = static_cast<char>(c);
        } else if (read(&byte, 1, 1) != 1) {
            break;
        }
        // Only the line feed is dropped; a carriage return before it is stored. An empty line also
        // returns 0, so callers need eof() to tell it from the end.
        if (byte == '\n') {
            break;
        }
        buffer[stored++] = byte;
    }
    buffer[stored] = '\0';
    return stored;
}

}  // namespace halvane
