#include "RenderOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace halvane::render {

namespace {

bool parseDouble(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool parseCount(const std::string& text, long& value) {
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

}  // namespace

const char* renderUsage() {
    return "usage: halvane-render [--fps F] [--frames N] [--times T1,T2,...] [--out DIR]\n"
           "                      [--capture K1,K2,...] [--audio FILE.wav] DEMO_DIR\n"
           "Runs the demo in DEMO_DIR (config.txt, main.txt, police.pcx; logfile.txt is\n"
           "written there) on a virtual clock, without a window.\n"
           "  --fps F        frame k is at time k / F seconds (default 50)\n"
           "  --frames N     run N frames (default: until the demo ends, at most 600 s)\n"
           "  --times T,...  run one frame at each listed time instead, in order (the\n"
           "                 virtual clock's times: once music plays, demo time follows\n"
           "                 the music from its start; for stills of a demo with music\n"
           "                 use --fps with --capture)\n"
           "  --out DIR      write each frame as DIR/frame-NNNNNN.png (8-bit RGB)\n"
           "  --capture K,.. write only the frames with these indices (needs --out)\n"
           "  --audio FILE   write the soundtrack, mixed in step with the virtual clock,\n"
           "                 as a 44100 Hz 16-bit stereo WAV file\n"
           "  --help         show this text\n"
           "Exit status: 0 when the demo ended or the frames are done, 1 when an error\n"
           "ended the run (logfile.txt says why), 2 for a usage error.\n";
}

std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& args,
                                                std::string& problem) {
    RenderOptions options;
    bool fpsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            if (arg != "--fps" && arg != "--frames" && arg != "--times" && arg != "--out" &&
                arg != "--capture" && arg != "--audio") {
                problem = "unknown option " + arg;
                return std::nullopt;
            }
            if (i + 1 >= args.size()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (arg == "--fps") {
                if (!parseDouble(value, options.fps) || options.fps <= 0.0 ||
                    options.fps > 1000.0) {
                    problem = "--fps needs a number above 0 and at most 1000, not '" + value + "'";
                    return std::nullopt;
                }
                fpsGiven = true;
            } else if (arg == "--frames") {
                long frames = 0;
                if (!parseCount(value, frames)) {
                    problem = "--frames needs a whole number of frames, not '" + value + "'";
                    return std::nullopt;
                }
                options.frames = frames;
            } else if (arg == "--times") {
                options.times.clear();
                for (const std::string& item : splitList(value)) {
                    double t = 0.0;
                    if (!parseDouble(item, t) || t < 0.0) {
                        problem = "--times needs times of 0 or more seconds, not '" + item + "'";
                        return std::nullopt;
                    }
                    if (!options.times.empty() && t < options.times.back()) {
                        problem = "--times must be in increasing order";
                        return std::nullopt;
                    }
                    options.times.push_back(t);
                }
            } else if (arg == "--out") {
                options.outDir = value;
            } else if (arg == "--capture") {
                options.capture.clear();
                for (const std::string& item : splitList(value)) {
                    long index = 0;
                    if (!parseCount(item, index)) {
                        problem = "--capture needs frame indices, not '" + item + "'";
                        return std::nullopt;
                    }
                    options.capture.push_back(index);
                }
                std::sort(options.capture.begin(), options.capture.end());
            } else {
                options.audioFile = value;
            }
            if (value.empty()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            continue;
        }
        if (!options.demoDir.empty()) {
            problem = "more than one DEMO_DIR";
            return std::nullopt;
        }
        options.demoDir = arg;
    }
    if (options.demoDir.empty()) {
        problem = "DEMO_DIR is missing";
        return std::nullopt;
    }
    if (!options.times.empty() && (options.frames || fpsGiven)) {
        problem = "--times cannot be combined with --frames or --fps";
        return std::nullopt;
    }
    if (!options.capture.empty() && options.outDir.empty()) {
        problem = "--capture needs --out";
        return std::nullopt;
    }
    return options;
}

}  // namespace halvane::render
