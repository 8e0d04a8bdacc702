#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace halvane::render {

// Writes frames as PNG files on worker threads, so that compressing one
// frame overlaps computing the next ones. The frames are still computed in
// order on the player's thread; each file depends only on its own pixels, so
// the files are the same for any number of workers. At most a few frames per
// worker wait in memory; their buffers are reused.
class PngEncoderPool {
public:
    // zlibLevel 0-9 (1 is fast and still small for demo frames).
    PngEncoderPool(int width, int height, int workers, int zlibLevel);
    // Waits for the frames in flight.
    ~PngEncoderPool();
    PngEncoderPool(const PngEncoderPool&) = delete;
    PngEncoderPool& operator=(const PngEncoderPool&) = delete;

    // Queues a copy of the pixels for the file; blocks while the queue is
    // full. Returns the first failure seen so far ("FILE : why"), "" if none.
    std::string submit(const std::string& fileName, const std::uint32_t* pixels);
    // Waits until every queued frame is written; returns the first failure.
    std::string finish();

    int workers() const { return static_cast<int>(threads_.size()); }

private:
    struct Job {
        std::string fileName;
        std::vector<std::uint32_t> pixels;
    };

    void work();

    const int width_;
    const int height_;
    const int zlibLevel_;
    const std::size_t capacity_;
    std::mutex mutex_;
    // One waiter at a time is woken for work and for room, so that idle
    // workers do not crowd out the thread that computes the frames.
    std::condition_variable workQueued_;
    std::condition_variable roomFreed_;
    std::condition_variable allWritten_;
    std::deque<Job> queue_;
    std::vector<std::vector<std::uint32_t>> spare_;  // buffers of written frames
    int busy_ = 0;
    bool stopping_ = false;
    std::string failure_;
    std::vector<std::thread> threads_;
};

}  // namespace halvane::render
