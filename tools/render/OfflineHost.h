#pragma once

#include <memory>
#include <string>

#include "PngEncoderPool.h"
#include "ProgressLine.h"
#include "RenderOptions.h"
#include "VideoExport.h"
#include "shell/PlayerHost.h"
#include "sound/OfflineAudio.h"

namespace halvane::render {

// The offline renderer's host: no window and no keys; the clock is virtual
// (frame k at k / fps, or the listed times) and drives the offline soundtrack;
// each presented frame may be written as a PNG file (on encoder threads) or
// handed to the video encoder.
class OfflineHost final : public PlayerHost {
public:
    // Paths in options must already be absolute (the run changes directory).
    // Installs the virtual clock; a frame that cannot be written raises error.
    // ffmpeg and silentVideo are used with --video.
    explicit OfflineHost(const RenderOptions& options, std::string ffmpeg = "",
                         std::string silentVideo = "");

    // Creates the soundtrack file; false (logged) when it cannot.
    bool openAudio();
    // Completes the soundtrack file; false on a write error.
    bool finishAudio();
    long framesPresented() const { return frame_; }
    // True when the run stopped at --max-time rather than by endDemo.
    bool reachedTimeLimit() const;
    // Shows progress on standard error from now on.
    void showProgress(bool terminal, double expectedSeconds);
    // Ends the progress line.
    void finishProgress();

    void open(const DisplaySurface& surface) override;
    bool nextFrame() override;
    float clock() override;
    bool pollKey(DisplayKey& key) override;
    void present(const DisplaySurface& surface) override;
    // Waits for the PNG files and the video encoder; raises error when one
    // of them failed.
    void close() override;

    // DIR/frame-NNNNNN.png.
    static std::string frameFileName(const std::string& dir, long index);

private:
    double frameTime(long index) const;
    bool captured(long index) const;

    RenderOptions options_;
    OfflineAudio audio_;
    std::unique_ptr<PngEncoderPool> png_;
    std::unique_ptr<VideoExport> video_;
    std::unique_ptr<ProgressLine> progress_;
    std::string ffmpeg_;
    std::string silentVideo_;
    long frame_ = 0;  // index of the pass in progress
    long frameLimit_ = 0;
};

}  // namespace halvane::render
