/*
 * Turns jumps of the virtual clock into blocks of audio. setTime moves the timer, works out how
 * many frames should exist by then, and calls emit until framesMixed_ reaches that total. emit
 * pulls each block from the PullOutput and passes it to the WAV writer if one is open, so the
 * frame count advances the same way with or without a file.
 */
#include "sound/OfflineAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/LogStream.h"
#include "sound/SoundLibrary.h"

namespace halvane {

namespace {

constexpr int kBlockFrames = 4096;
// The longest soundtrack a WAV file can hold (16-bit stereo, 4 GiB), about
// 6.7 hours; past it nothing more is mixed, so a far-off frame time cannot
// keep the renderer mixing for ever.
constexpr std::int64_t kMaxFrames = (std::int64_t{0xffffffff} - 44) / 4;

}  // namespace

OfflineAudio::OfflineAudio(std::string wavPath)
    : wavPath_(std::move(wavPath)), block_(static_cast<std::size_t>(kBlockFrames) * 2) {}

OfflineAudio::~OfflineAudio() {
    if (wav_.isOpen()) {
        wav_.finish();
    }
}

bool OfflineAudio::openOutput() {
    if (wavPath_.empty()) {
        return true;
    }
    if (!wav_.open(wavPath_, SoundLibrary::kMixRate, 2)) {
        logLine("OfflineAudio::openOutput : cannot create ", wavPath_);
        return false;
    }
    return true;
}

// `frames` must not exceed kBlockFrames, the stereo frames block_ has room for.
void OfflineAudio::emit(int frames) {
    output_.pull(block_.data(), frames);
    if (wav_.isOpen()) {
        wav_.write(block_.data(), static_cast<std::size_t>(frames));
    }
    framesMixed_ += frames;
}

void OfflineAudio::setTime(double seconds) {
    // Written as a negated comparison so that a NaN time is turned away too.
    if (!(seconds > output_.timer().now())) {
        return;
    }
    output_.timer().setNow(seconds);
    const double wanted = seconds * SoundLibrary::kMixRate;
    // Counting from the absolute time keeps rounding from adding up: steps of 1/32 s give totals
    // 1378, 2756, 4134, 5513. The comparison comes first so that llround is not given a value
    // beyond the limit.
    const std::int64_t target =
        wanted < static_cast<double>(kMaxFrames) ? std::llround(wanted) : kMaxFrames;
    // Logged once, as the loop below then brings framesMixed_ up to the limit.
    if (target == kMaxFrames && framesMixed_ < kMaxFrames) {
        logLine("OfflineAudio::setTime : the soundtrack stops at ",
                kMaxFrames / SoundLibrary::kMixRate, " s");
    }
    while (framesMixed_ < target) {
        emit(static_cast<int>(std::min<std::int64_t>(kBlockFrames, target - framesMixed_)));
    }
}

bool OfflineAudio::finish() {
    if (!wav_.isOpen()) {
        return true;
    }
    if (!wav_.finish()) {
        logLine("OfflineAudio::finish : write error on ", wavPath_);
        return false;
    }
    return true;
}

}  // namespace halvane
