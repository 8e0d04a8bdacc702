#pragma once

#include <optional>
#include <string>
#include <vector>

namespace halvane::render {

// The command line of halvane-render.
struct RenderOptions {
    double fps = 50.0;
    std::optional<long> frames;  // none: until the demo ends (capped)
    std::vector<double> times;   // non-empty: one frame at each time
    std::string outDir;          // empty: no pictures
    std::vector<long> capture;   // empty: every frame
    std::string audioFile;       // empty: no soundtrack file
    std::string demoDir;
    bool help = false;
};

// Longest run without --frames or --times, in seconds of demo time.
inline constexpr double kMaxDemoSeconds = 600.0;

// Parses argv[1..]; on a usage error returns none and puts the reason in
// `problem`.
std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& args,
                                                std::string& problem);

// The usage text (with a line per option).
const char* renderUsage();

}  // namespace halvane::render
