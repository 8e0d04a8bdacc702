#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvane::render {

// The video export through an installed ffmpeg, run with an argument vector
// (never through a shell, so any file name is safe). The frames go to it raw
// through a pipe while the demo runs and are encoded as H.264 (yuv420p) into
// a silent video; once the soundtrack is complete, a second run muxes that
// video with the soundtrack encoded as AAC into the output file.
class VideoExport {
public:
    // The ffmpeg program found on PATH, or "" when there is none.
    static std::string findFfmpeg();

    VideoExport(std::string ffmpeg, std::string silentVideo);
    // Stops an encoder that is still running (a run that ended by an error).
    ~VideoExport();
    VideoExport(const VideoExport&) = delete;
    VideoExport& operator=(const VideoExport&) = delete;

    // Starts the encoder for frames of width x height 0x00RRGGBB pixels at
    // fps, scaled to outWidth x outHeight (0: unscaled). "" or why not.
    std::string start(int width, int height, double fps, int outWidth, int outHeight);
    // "" or why the frame could not be handed over.
    std::string writeFrame(const std::uint32_t* pixels);
    // Closes the pipe and waits for the encoder; "" or why it failed.
    std::string finish();

    // Muxes the silent video with the WAV soundtrack into `output`.
    static std::string mux(const std::string& ffmpeg, const std::string& silentVideo,
                           const std::string& wav, const std::string& output);

private:
    std::string ffmpeg_;
    std::string silentVideo_;
    std::size_t frameBytes_ = 0;
    int pipe_ = -1;
    pid_t child_ = -1;
};

// Runs a program with arguments (argv[0] is the program) and waits for it;
// "" when it exited with status 0, otherwise why not.
std::string runProgram(const std::vector<std::string>& argv);

}  // namespace halvane::render
