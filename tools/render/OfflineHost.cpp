/*
 * Runs a demo against a frame counter instead of real time. The constructor turns the options into
 * a frame limit, open() creates the PNG and video outputs that were asked for, and close() waits
 * for them. In between, nextFrame() tests the counter, clock() turns it into a time, and present()
 * passes the picture on and is the one place that advances it.
 */
#include "OfflineHost.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "base/Error.h"
#include "base/PlayerConfig.h"
#include "script/DemoEnd.h"
#include "shell/DisplaySurface.h"
#include "sound/SoundState.h"

namespace halvane::render {

namespace {

// The cores this process may run on (taskset and container limits included).
int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call can fail, for instance when the machine has more CPUs than cpu_set_t holds;
    // hardware_concurrency may then return 0, hence the minimum of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(CPU_COUNT(&set), 1);
    }
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace

OfflineHost::OfflineHost(const RenderOptions& options, std::string ffmpeg, std::string silentVideo)
    : options_(options),
      audio_(options.audioFile),
      ffmpeg_(std::move(ffmpeg)),
      silentVideo_(std::move(silentVideo)) {
    // Listed times win over a frame count, which wins over the maximum time.
    if (!options_.times.empty()) {
        frameLimit_ = static_cast<long>(options_.times.size());
    } else if (options_.frames) {
        frameLimit_ = *options_.frames;
    } else {
        // The extra frame is the one at time 0: 2 seconds at 25 fps give 51 frames, the last at
        // exactly 2.0.
        frameLimit_ = static_cast<long>(std::floor(options_.maxTime * options_.fps)) + 1;
    }
}

void OfflineHost::showProgress(bool terminal, double expectedSeconds) {
    progress_ = std::make_unique<ProgressLine>(stderr, terminal, expectedSeconds);
}

void OfflineHost::finishProgress() {
    if (progress_) {
        progress_->finish(frame_, frame_ > 0 ? frameTime(frame_ - 1) : 0.0);
    }
}

bool OfflineHost::openAudio() {
    return audio_.openOutput();
}

bool OfflineHost::finishAudio() {
    return audio_.finish();
}

bool OfflineHost::reachedTimeLimit() const {
    // Running out of listed times or of a requested frame count does not count as a time limit.
    return !demoEnded && options_.times.empty() && !options_.frames && frame_ >= frameLimit_;
}

std::string OfflineHost::frameFileName(const std::string& dir, long index) {
    // Six digits are a minimum, so frame 1000000 gets seven. Even a 64-bit long of 20 characters
    // fits, with 31 bytes used.
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06ld.png", index);
    return dir + "/" + name;
}

void OfflineHost::open(const DisplaySurface& surface) {
    if (!options_.outDir.empty()) {
        const int workers = options_.threads > 0 ? options_.threads : usableCores();
        png_ = std::make_unique<PngEncoderPool>(surface.width(), surface.height(), workers,
                                                options_.pngLevel);
    }
    if (!options_.videoFile.empty()) {
        video_ = std::make_unique<VideoExport>(ffmpeg_, silentVideo_);
        const std::string problem = video_->start(surface.width(), surface.height(), options_.fps,
                                                  options_.videoWidth, options_.videoHeight);
        if (!problem.empty()) {
            throw error("halvane-render : cannot start the video encoder : " + problem);
        }
    }
}

void OfflineHost::close() {
    if (png_) {
        // Frames still queued at the last present() can report their failure only here.
        const std::string failure = png_->finish();
        if (!failure.empty()) {
            throw error("halvane-render : cannot write " + failure);
        }
    }
    if (video_) {
        const std::string failure = video_->finish();
        if (!failure.empty()) {
            throw error("halvane-render : the video encoder failed : " + failure);
        }
    }
}

bool OfflineHost::nextFrame() {
    return frame_ < frameLimit_;
}

double OfflineHost::frameTime(long index) const {
    if (!options_.times.empty()) {
        return options_.times[static_cast<std::size_t>(index)];
    }
    // Dividing the index, rather than adding up steps, keeps rounding errors from accumulating.
    return static_cast<double>(index) / options_.fps;
}

float OfflineHost::clock() {
    // The soundtrack is moved to this frame before the time is read. The counter stays put, so
    // repeated calls in one pass use the same frame time.
    audio_.setTime(frameTime(frame_));
    return demoTime();
}

bool OfflineHost::pollKey(DisplayKey&) {
    return false;
}

bool OfflineHost::captured(long index) const {
    // The search needs the list in ascending order; an empty list selects every frame.
    return options_.capture.empty() ||
           std::binary_search(options_.capture.begin(), options_.capture.end(), index);
}

void OfflineHost::present(const DisplaySurface& surface) {
    if (png_ && captured(frame_)) {
        // Encoding runs behind, so the failure may belong to an earlier frame; its text names the
        // file.
        const std::string failure =
            png_->submit(frameFileName(options_.outDir, frame_), surface.pixels());
        if (!failure.empty()) {
            throw error("halvane-render : cannot write " + failure);
        }
    }
    // The capture list does not apply here: the video gets every frame.
    if (video_) {
        const std::string failure = video_->writeFrame(surface.pixels());
        if (!failure.empty()) {
            throw error("halvane-render : " + failure);
        }
    }
    if (progress_) {
        progress_->update(frame_ + 1, frameTime(frame_));
    }
    // Must come last, since the file name, the capture test and the progress time use the current
    // index.
    ++frame_;
}

}  // namespace halvane::render
