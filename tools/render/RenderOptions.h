#pragma once

#include <optional>
#include <string>
#include <vector>

namespace halvane::render {

// The command line of halvane-render.
struct RenderOptions {
    double fps = 50.0;
    bool fpsGiven = false;
    std::optional<long> frames;  // none: until the demo ends (capped)
    std::vector<double> times;   // non-empty: one frame at each time
    std::string outDir;          // empty: no pictures
    std::vector<long> capture;   // empty: every frame
    std::string audioFile;       // empty: no soundtrack file
    std::string demoDir;
    bool help = false;
    bool check = false;      // --check: find the demo's mistakes, write nothing
    double maxTime = 600.0;  // seconds of demo time without --frames or --times
    int threads = 0;         // PNG encoder threads; 0: one per core
    int pngLevel = 1;        // zlib level of the PNG files
    std::string videoFile;   // non-empty: pipe frames and sound to ffmpeg
    int videoWidth = 0;      // --size; 0: the display size
    int videoHeight = 0;
};

// Frames per second of a video or a check when --fps is not given.
inline constexpr double kVideoFps = 25.0;

// Parses argv[1..]; on a usage error returns none and puts the reason in
// `problem`.
std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& args,
                                                std::string& problem);

// The usage text (with a line per option).
const char* renderUsage();

}  // namespace halvane::render
