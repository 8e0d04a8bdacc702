// The offline renderer: runs a demo folder on a virtual clock and writes its
// frames as PNG files and its soundtrack as a WAV file, or a video through
// ffmpeg; with --check it lists the demo's mistakes.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "DemoCheck.h"
#include "OfflineHost.h"
#include "RenderOptions.h"
#include "VideoExport.h"
#include "base/LogStream.h"
#include "shell/Player.h"
#include "shell/RunReport.h"

namespace {

using namespace halvane;
namespace fs = std::filesystem;

// Shared by bad arguments and a missing ffmpeg, so a script can tell both from a run that failed.
constexpr int kExitUsage = 2;

// The time of the last wait before endDemo in main.txt: how long the demo
// probably runs (0 when main.txt does not say).
double expectedLength() {
    // Opened relative to the working directory, so main must have entered the demo folder first. A
    // file that cannot be opened yields no lines and the result 0.
    std::ifstream in("main.txt");
    std::string line;
    double lastWait = 0.0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "wait") {
            words >> lastWait;
        } else if (word == "endDemo") {
            // Lines 'wait 10', 'wait 42.5', 'endDemo' give 42.5. Waits after endDemo are not read,
            // and without an endDemo the result is 0 even if waits were found.
            return lastWait;
        }
    }
    return 0.0;
}

// Reads the whole log from the working directory into memory; a log that cannot be opened gives an
// empty text, and so no warnings or errors to list.
std::string readLog() {
    std::ifstream in(logstream::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// --check: the static pass, then the whole demo at 25 fps writing nothing.
int checkDemo(const render::RenderOptions& options) {
    const std::vector<std::string> findings = render::checkScripts();
    render::OfflineHost host(options);
    // If the audio cannot be opened the player is not run, but the failure still goes through the
    // report below, so the static findings are printed in either case.
    const int status = host.openAudio() ? runPlayer(host) : kExitFailure;
    host.finishAudio();
    const std::string log = readLog();
    const std::vector<std::string> warnings = warningLines(log);
    const std::string where = options.demoDir + "/logfile.txt";

    for (const std::string& finding : findings) {
        std::printf("%s\n", finding.c_str());
    }
    for (const std::string& warning : warnings) {
        // Cuts the prefix by its length, which relies on warningLines returning lines that begin
        // with it.
        std::printf("%s\n", warning.substr(std::strlen("Warning: ")).c_str());
    }
    if (status != kExitNormal) {
        std::printf("the run at %g fps stopped with an error (see %s):\n", options.fps,
                    where.c_str());
        for (const std::string& line : errorLines(log)) {
            std::printf("  %s\n", line.c_str());
        }
    } else if (host.reachedTimeLimit()) {
        std::printf("main.txt: the demo has no endDemo within %g s of demo time\n",
                    options.maxTime);
    }
    // The two comparisons add 0 or 1 each: 2 findings, 1 warning and a failed run make 4. The time
    // limit counts only after a normal run, matching the branches above, so the total agrees with
    // what was printed.
    const std::size_t count = findings.size() + warnings.size() + (status != kExitNormal) +
                              (status == kExitNormal && host.reachedTimeLimit());
    if (count == 0) {
        std::printf("halvane-render --check: %s is clean (%ld frames run at %g fps)\n",
                    options.demoDir.c_str(), host.framesPresented(), options.fps);
        return kExitNormal;
    }
    std::printf("halvane-render --check: %zu finding%s in %s\n", count, count == 1 ? "" : "s",
                options.demoDir.c_str());
    return kExitFailure;
}

}  // namespace

// The order of the steps matters: arguments and ffmpeg are checked before anything is created,
// output paths are made absolute before the working directory changes, and the video is muxed only
// after the host is gone.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string problem;
    std::optional<render::RenderOptions> parsed = render::parseRenderOptions(args, problem);
    if (!parsed) {
        std::fprintf(stderr, "halvane-render: %s\n%s", problem.c_str(), render::renderUsage());
        return kExitUsage;
    }
    render::RenderOptions options = *parsed;
    if (options.help) {
        std::fputs(render::renderUsage(), stdout);
        return kExitNormal;
    }

    std::string ffmpeg;
    std::string silentVideo;
    const bool video = !options.videoFile.empty();
    if (video) {
        ffmpeg = render::VideoExport::findFfmpeg();
        if (ffmpeg.empty()) {
            std::fprintf(stderr,
                         "halvane-render: --video needs ffmpeg, which is not installed; install "
                         "it with\n  sudo apt-get install ffmpeg\n(or run scripts/install-deps)\n");
            return kExitUsage;
        }
    }

    // Output paths are relative to where the renderer was started, not to the demo.
    std::error_code failure;
    if (!options.outDir.empty()) {
        options.outDir = fs::absolute(options.outDir).string();
        // The error_code overload reports a failure here instead of throwing.
        fs::create_directories(options.outDir, failure);
        if (failure || !fs::is_directory(options.outDir)) {
            std::fprintf(stderr, "halvane-render: cannot create the output folder %s: %s\n",
                         options.outDir.c_str(), failure.message().c_str());
            return kExitFailure;
        }
    }
    bool temporaryAudio = false;
    if (video) {
        options.videoFile = fs::absolute(options.videoFile).string();
        // Both intermediate files sit beside the output: 'out.mp4' gives 'out.mp4.video.mp4' and,
        // without --audio, 'out.mp4.sound.wav'.
        silentVideo = options.videoFile + ".video.mp4";
        if (options.audioFile.empty()) {
            options.audioFile = options.videoFile + ".sound.wav";
            // Remembers that the sound file is the renderer's own, so the cleanup at the end does
            // not delete one the user asked for with --audio.
            temporaryAudio = true;
        }
    }
    if (!options.audioFile.empty()) {
        // This matters for a path given with --audio; the name derived from the video is absolute
        // already and stays the same.
        options.audioFile = fs::absolute(options.audioFile).string();
    }
    // From here on relative names such as main.txt and the log refer to the demo folder.
    // options.demoDir keeps the text the user typed and serves only for messages below.
    if (chdir(options.demoDir.c_str()) != 0) {
        std::fprintf(stderr, "halvane-render: cannot enter the demo folder %s: %s\n",
                     options.demoDir.c_str(), std::strerror(errno));
        return kExitFailure;
    }
    if (options.check) {
        return checkDemo(options);
    }

    int status = kExitNormal;
    long frames = 0;
    bool timeLimit = false;
    {
        // The enclosing block destroys the host before the report and the mux, so the frame count
        // and the time limit flag are copied out at its end.
        render::OfflineHost host(options, ffmpeg, silentVideo);
        if (!host.openAudio()) {
            std::fprintf(stderr, "halvane-render: cannot create the soundtrack %s\n",
                         options.audioFile.c_str());
            return kExitFailure;
        }
        double expected = expectedLength();
        // An explicit frame count overrides the guess from main.txt: 250 frames at 50 fps are 5
        // seconds.
        if (options.frames) {
            expected = static_cast<double>(*options.frames) / options.fps;
        } else if (!options.times.empty()) {
            // The parser refuses a list that goes backwards, so the last time is the latest.
            expected = options.times.back();
        }
        host.showProgress(isatty(STDERR_FILENO) != 0, expected);
        status = runPlayer(host);
        host.finishProgress();
        // Runs after a failed run too, and a soundtrack that cannot be completed turns a normal
        // status into a failure, which also prevents the mux below.
        if (!host.finishAudio()) {
            std::fprintf(stderr, "halvane-render: the soundtrack %s could not be completed\n",
                         options.audioFile.c_str());
            status = kExitFailure;
        }
        frames = host.framesPresented();
        timeLimit = host.reachedTimeLimit();
    }
    // Comes before the mux, so it tells how the demo run went; a failed mux prints its own
    // message.
    reportRun("halvane-render", status, options.demoDir + "/logfile.txt");
    if (status == kExitNormal && timeLimit) {
        std::fprintf(stderr,
                     "halvane-render: warning: the demo has no endDemo; stopped after %g seconds "
                     "of demo time (see --max-time)\n",
                     options.maxTime);
    }
    if (video) {
        // After a failed run nothing is muxed, and the intermediate files are still removed below.
        if (status == kExitNormal) {
            const std::string muxed =
                render::VideoExport::mux(ffmpeg, silentVideo, options.audioFile, options.videoFile);
            if (!muxed.empty()) {
                std::fprintf(stderr, "halvane-render: the video %s could not be written: %s\n",
                             options.videoFile.c_str(), muxed.c_str());
                status = kExitFailure;
            } else {
                std::fprintf(stderr, "halvane-render: wrote %s (%ld frames at %g fps)\n",
                             options.videoFile.c_str(), frames, options.fps);
            }
        }
        // The error code is not looked at: a file that is missing or cannot be removed does not
        // change the exit status.
        fs::remove(silentVideo, failure);
        if (temporaryAudio) {
            fs::remove(options.audioFile, failure);
        }
    }
    return status;
}
