/*
 * Passes frames from a submitting thread to worker threads through a bounded queue. submit()
 * copies the pixels into a recycled buffer and queues it, work() writes the file and returns the
 * buffer to the spares, and finish() waits until nothing is queued or being written. One mutex
 * guards the queue, spares, busy count, stop flag and first failure.
 */
#include "PngEncoderPool.h"

#include <algorithm>

#include "PngWriter.h"

namespace halvane::render {

namespace {

// Frames waiting per worker: enough to keep every worker fed while the
// player's thread computes the next frame.
constexpr std::size_t kQueuedPerWorker = 2;

}  // namespace

PngEncoderPool::PngEncoderPool(int width, int height, int workers, int zlibLevel)
    : width_(width),
      height_(height),
      zlibLevel_(zlibLevel),
      capacity_(kQueuedPerWorker * static_cast<std::size_t>(std::max(workers, 1))) {
    for (int i = 0; i < std::max(workers, 1); ++i) {
        threads_.emplace_back([this] { work(); });
    }
}

PngEncoderPool::~PngEncoderPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Workers leave only once the queue is empty, so queued frames are still written.
        stopping_ = true;
    }
    workQueued_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

std::string PngEncoderPool::submit(const std::string& fileName, const std::uint32_t* pixels) {
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    std::unique_lock<std::mutex> lock(mutex_);
    roomFreed_.wait(lock, [this] { return queue_.size() < capacity_; });
    std::vector<std::uint32_t> buffer;
    if (!spare_.empty()) {
        buffer = std::move(spare_.back());
        spare_.pop_back();
    }
    // Copying unlocked lets workers go on meanwhile. The room found above stays free only if a
    // single thread submits, as workers only shrink the queue.
    lock.unlock();
    buffer.assign(pixels, pixels + count);
    lock.lock();
    queue_.push_back(Job{fileName, std::move(buffer)});
    const std::string failure = failure_;
    lock.unlock();
    workQueued_.notify_one();
    return failure;
}

std::string PngEncoderPool::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    allWritten_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    return failure_;
}

void PngEncoderPool::work() {
    PngWriter writer(width_, height_, zlibLevel_);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        workQueued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, nothing left
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock as the pop, so finish() cannot miss a job in hand.
        ++busy_;
        lock.unlock();
        roomFreed_.notify_one();
        const std::string problem = writer.write(job.fileName, job.pixels.data());
        lock.lock();
        // Only the first failure is kept; later frames are still tried.
        if (!problem.empty() && failure_.empty()) {
            failure_ = job.fileName + " : " + problem;
        }
        spare_.push_back(std::move(job.pixels));
        if (--busy_ == 0 && queue_.empty()) {
            allWritten_.notify_all();
        }
    }
}

}  // namespace halvane::render
