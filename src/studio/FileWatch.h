#pragma once

#include <string>

namespace halvane::studio {

// Watches a demo folder (inotify) for files written, created, moved in or
// deleted. Files the run writes itself (the log) and one ignored name do not
// count.
class FileWatch {
public:
    explicit FileWatch(const std::string& dir, std::string ignored = {});
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    bool active() const { return fd_ >= 0; }
    // True when something changed since the last call. Never blocks.
    bool changed();

private:
    int fd_ = -1;
    std::string ignored_;
};

}  // namespace halvane::studio
