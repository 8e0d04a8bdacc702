/*
 * Turns the renderer's argument list into a RenderOptions value or one sentence saying what is
 * wrong. parseRenderOptions walks the arguments once, hands values to the strict number, size and
 * list parsers, and stops at the first mistake. Rules that involve several options are tested only
 * after the walk, so the order of the options does not matter to them. The frame rate default for
 * checks and videos is settled there too, since it depends on whether --fps appeared.
 */
#include "RenderOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace halvane::render {

namespace {

// Accepts the text only if strtod consumes it to the end, so '2.5s' fails. strtod itself reads
// 'inf' and 'nan', which isfinite refuses, and errno catches values out of range such as 1e999.
// value may be overwritten even when the result is false.
bool parseDouble(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtod does not reset errno on success, so a value left by an earlier call would look like a
    // range error.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

// The first character must be a digit because strtol would also take leading blanks and a sign.
// The result is therefore never negative on success, and callers need to test only their own
// bounds.
bool parseCount(const std::string& text, long& value) {
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

// One day in seconds. The error messages in parseRenderOptions spell out these limits as digits,
// so a changed constant needs its message changed too.
constexpr double kLongestMaxTime = 86400.0;
constexpr long kMostThreads = 256;
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 8192;

// "WxH" with even sides (the video's chroma planes are half size).
bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: '1280x720' gives 1280 and 720, while '1280x720x2' leaves '720x2' for
    // the second count, which fails. An x at either end leaves an empty count, which fails too.
    const std::size_t x = text.find('x');
    long w = 0;
    long h = 0;
    if (x == std::string::npos || !parseCount(text.substr(0, x), w) ||
        !parseCount(text.substr(x + 1), h)) {
        return false;
    }
    if (w < kSmallestSide || h < kSmallestSide || w > kLargestSide || h > kLargestSide ||
        w % 2 != 0 || h % 2 != 0) {
        return false;
    }
    // Both outputs are set together after the tests, so a refused size leaves them as they were.
    // The upper limit keeps the casts to int exact.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Keeps empty items, so '1,,2' gives three and an empty text gives one; the number parsers then
// refuse the empty ones instead of skipping them silently.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // At the last item comma is npos, and substr cuts the huge length that results to the end
        // of the text.
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

}  // namespace

// Returns a string literal, so the caller has nothing to free. The defaults quoted here (50 and 25
// fps, 600 seconds, PNG level 1) are plain text and must follow those in RenderOptions and
// kVideoFps.
const char* renderUsage() {
    return "usage: halvane-render [--fps F] [--frames N] [--times T1,T2,...] [--out DIR]\n"
           "                      [--capture K1,K2,...] [--audio FILE.wav] [--max-time S]\n"
           "                      [--threads N] [--png-level L] DEMO_DIR\n"
           "       halvane-render --check DEMO_DIR\n"
           "       halvane-render --video OUT.mp4 [--fps F] [--size WxH] DEMO_DIR\n"
           "Runs the demo in DEMO_DIR (config.txt, main.txt, police.pcx; logfile.txt is\n"
           "written there) on a virtual clock, without a window.\n"
           "  --fps F        frame k is at time k / F seconds (default 50; 25 for --check\n"
           "                 and --video)\n"
           "  --frames N     run N frames (default: until the demo ends, at most --max-time)\n"
           "  --times T,...  run one frame at each listed time instead, in order (the\n"
           "                 virtual clock's times: once music plays, demo time follows\n"
           "                 the music from its start; for stills of a demo with music\n"
           "                 use --fps with --capture)\n"
           "  --out DIR      write each frame as DIR/frame-NNNNNN.png (8-bit RGB)\n"
           "  --capture K,.. write only the frames with these indices (needs --out)\n"
           "  --audio FILE   write the soundtrack, mixed in step with the virtual clock,\n"
           "                 as a 44100 Hz 16-bit stereo WAV file\n"
           "  --max-time S   stop a demo without endDemo after S seconds (default 600)\n"
           "  --threads N    PNG encoder threads (default: one per core); the files are\n"
           "                 the same for any number\n"
           "  --png-level L  compression level of the PNG files, 0-9 (default 1, fast);\n"
           "                 6 and above write libpng's files at that zlib level\n"
           "  --check        list the demo's mistakes with file and line: first the\n"
           "                 scripts are read without running (keywords, parameter\n"
           "                 counts, timing lines, files and their case, symbols before\n"
           "                 use), then the demo runs to its end at 25 fps without\n"
           "                 pictures or sound (logfile.txt is written as usual);\n"
           "                 exit status 0 when clean, 1 otherwise\n"
           "  --video FILE   encode the demo with its soundtrack as an H.264 + AAC video\n"
           "                 through an installed ffmpeg\n"
           "  --size WxH     picture size of the video (default: the display size)\n"
           "  --help         show this text\n"
           "A progress line goes to standard error. When an error ends the run, it is\n"
           "printed there too.\n"
           "Exit status: 0 when the demo ended or the frames are done, 1 when an error\n"
           "ended the run (logfile.txt says why), 2 for a usage error or a missing ffmpeg.\n";
}

std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& args,
                                                std::string& problem) {
    RenderOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help returns at once, before the checks below, so it works without a DEMO_DIR. A mistake
        // earlier in the list is still reported instead.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        }
        // A lone '-' does not count as an option and is taken as the demo folder.
        if (arg.size() > 1 && arg[0] == '-') {
            // This option takes no value, so it must be handled before the next argument is
            // consumed.
            if (arg == "--check") {
                options.check = true;
                continue;
            }
            // Names are tested before the value is fetched, so a misspelt last option is called
            // unknown rather than short of a value.
            if (arg != "--fps" && arg != "--frames" && arg != "--times" && arg != "--out" &&
                arg != "--capture" && arg != "--audio" && arg != "--max-time" &&
                arg != "--threads" && arg != "--png-level" && arg != "--video" && arg != "--size") {
                problem = "unknown option " + arg;
                return std::nullopt;
            }
            if (i + 1 >= args.size()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like: '--out --check' names a folder
            // called '--check'.
            const std::string& value = args[++i];
            if (arg == "--fps") {
                if (!parseDouble(value, options.fps) || options.fps <= 0.0 ||
                    options.fps > 1000.0) {
                    problem = "--fps needs a number above 0 and at most 1000, not '" + value + "'";
                    return std::nullopt;
                }
                options.fpsGiven = true;
            } else if (arg == "--frames") {
                long frames = 0;
                if (!parseCount(value, frames)) {
                    problem = "--frames needs a whole number of frames, not '" + value + "'";
                    return std::nullopt;
                }
                options.frames = frames;
            } else if (arg == "--times") {
                // A repeated --times replaces the earlier list instead of extending it.
                options.times.clear();
                for (const std::string& item : splitList(value)) {
                    double t = 0.0;
                    if (!parseDouble(item, t) || t < 0.0) {
                        problem = "--times needs times of 0 or more seconds, not '" + item + "'";
                        return std::nullopt;
                    }
                    // Equal neighbours pass: 0,2,2 is accepted and 2,1 is not. main relies on this
                    // order when it takes the last entry as the expected length.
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
                // Indices may be given in any order, so '9,3' becomes 3, 9; duplicates stay in the
                // list.
                std::sort(options.capture.begin(), options.capture.end());
            } else if (arg == "--max-time") {
                if (!parseDouble(value, options.maxTime) || options.maxTime <= 0.0 ||
                    options.maxTime > kLongestMaxTime) {
                    problem =
                        "--max-time needs seconds above 0 and at most 86400, not '" + value + "'";
                    return std::nullopt;
                }
            } else if (arg == "--threads") {
                long threads = 0;
                if (!parseCount(value, threads) || threads < 1 || threads > kMostThreads) {
                    problem = "--threads needs a count from 1 to 256, not '" + value + "'";
                    return std::nullopt;
                }
                options.threads = static_cast<int>(threads);
            } else if (arg == "--png-level") {
                long level = 0;
                // parseCount yields no negative number, so only the upper bound needs a test.
                if (!parseCount(value, level) || level > 9) {
                    problem = "--png-level needs a level from 0 to 9, not '" + value + "'";
                    return std::nullopt;
                }
                options.pngLevel = static_cast<int>(level);
            } else if (arg == "--video") {
                options.videoFile = value;
            } else if (arg == "--size") {
                if (!parseSize(value, options.videoWidth, options.videoHeight)) {
                    problem = "--size needs WIDTHxHEIGHT in even pixels from 16 to 8192, not '" +
                              value + "'";
                    return std::nullopt;
                }
            } else {
                // The name test above leaves only --audio for this branch; an option added there
                // needs its own branch before this one.
                options.audioFile = value;
            }
            // Number, size and list options have already refused an empty value with their own
            // message; this catches the file and folder names.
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
    // frames is tested for presence, not value, so '--frames 0' conflicts as well.
    if (!options.times.empty() && (options.frames || options.fpsGiven)) {
        problem = "--times cannot be combined with --frames or --fps";
        return std::nullopt;
    }
    if (!options.capture.empty() && options.outDir.empty()) {
        problem = "--capture needs --out";
        return std::nullopt;
    }
    if (options.check && (!options.outDir.empty() || !options.audioFile.empty() ||
                          !options.videoFile.empty() || options.frames || !options.times.empty())) {
        problem = "--check writes nothing and runs the whole demo: it takes no other option";
        return std::nullopt;
    }
    // This shuts out --capture too, because --capture needs --out.
    if (!options.videoFile.empty() && (!options.outDir.empty() || !options.times.empty())) {
        problem = "--video cannot be combined with --out or --times";
        return std::nullopt;
    }
    // A width of 0 means that --size was not given, since parseSize accepts nothing below 16.
    if (options.videoWidth != 0 && options.videoFile.empty()) {
        problem = "--size needs --video";
        return std::nullopt;
    }
    // fps still holds its default of 50 here unless --fps was given: '--video a.mp4' alone runs at
    // 25, and adding '--fps 50' keeps 50.
    if ((options.check || !options.videoFile.empty()) && !options.fpsGiven) {
        options.fps = kVideoFps;
    }
    return options;
}

}  // namespace halvane::render
