/*
 * Reduces the kernel's queued inotify events for one folder to a yes or no. The constructor sets
 * up a non-blocking descriptor and changed() drains it; after a failed setup the descriptor is -1
 * and changed() keeps answering false.
 */
#include "studio/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace halvane::studio {

FileWatch::FileWatch(const std::string& dir, std::string ignored) : ignored_(std::move(ignored)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    if (inotify_add_watch(fd_, dir.c_str(),
                          IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MODIFY) < 0) {
        close(fd_);
        fd_ = -1;
    }
}

FileWatch::~FileWatch() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool FileWatch::changed() {
    if (fd_ < 0) {
        return false;
    }
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        // An empty queue makes the non-blocking read give -1, which ends the drain.
        if (got <= 0) {
            return any;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const char* name = event->len > 0 ? event->name : "";
            if (std::strcmp(name, "logfile.txt") != 0 && ignored_ != name) {
                any = true;
            }
            // Records vary in length, and len already includes the padding of the name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace halvane::studio
