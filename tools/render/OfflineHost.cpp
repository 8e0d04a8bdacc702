#include "OfflineHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Error.h"
#include "base/PlayerConfig.h"
#include "script/DemoEnd.h"
#include "shell/DisplaySurface.h"
#include "sound/SoundState.h"

namespace halvane::render {

OfflineHost::OfflineHost(const RenderOptions& options)
    : options_(options), audio_(options.audioFile) {
    if (!options_.times.empty()) {
        frameLimit_ = static_cast<long>(options_.times.size());
    } else if (options_.frames) {
        frameLimit_ = *options_.frames;
    } else {
        frameLimit_ = static_cast<long>(std::floor(kMaxDemoSeconds * options_.fps)) + 1;
    }
}

bool OfflineHost::openAudio() {
    return audio_.openOutput();
}

bool OfflineHost::finishAudio() {
    return audio_.finish();
}

bool OfflineHost::reachedTimeLimit() const {
    return !demoEnded && options_.times.empty() && !options_.frames && frame_ >= frameLimit_;
}

std::string OfflineHost::frameFileName(const std::string& dir, long index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06ld.png", index);
    return dir + "/" + name;
}

void OfflineHost::open(const DisplaySurface& surface) {
    if (!options_.outDir.empty()) {
        png_ = std::make_unique<PngWriter>(surface.width(), surface.height());
    }
}

bool OfflineHost::nextFrame() {
    return frame_ < frameLimit_;
}

double OfflineHost::frameTime() const {
    if (!options_.times.empty()) {
        return options_.times[static_cast<std::size_t>(frame_)];
    }
    return static_cast<double>(frame_) / options_.fps;
}

float OfflineHost::clock() {
    audio_.setTime(frameTime());
    return demoTime();
}

bool OfflineHost::pollKey(DisplayKey&) {
    return false;
}

bool OfflineHost::captured(long index) const {
    return options_.capture.empty() ||
           std::binary_search(options_.capture.begin(), options_.capture.end(), index);
}

void OfflineHost::present(const DisplaySurface& surface) {
    if (png_ && captured(frame_)) {
        const std::string file = frameFileName(options_.outDir, frame_);
        const std::string problem = png_->write(file, surface.pixels());
        if (!problem.empty()) {
            throw error("halvane-render : cannot write " + file + " : " + problem);
        }
    }
    ++frame_;
}

}  // namespace halvane::render
