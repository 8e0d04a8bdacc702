// The offline renderer: runs a demo folder on a virtual clock and writes its
// frames as PNG files and its soundtrack as a WAV file.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "OfflineHost.h"
#include "RenderOptions.h"
#include "shell/Player.h"
#include "shell/RunReport.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace halvane;
    namespace fs = std::filesystem;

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

    // Output paths are relative to where the renderer was started, not to the demo.
    std::error_code failure;
    if (!options.outDir.empty()) {
        options.outDir = fs::absolute(options.outDir).string();
        fs::create_directories(options.outDir, failure);
        if (failure || !fs::is_directory(options.outDir)) {
            std::fprintf(stderr, "halvane-render: cannot create the output folder %s: %s\n",
                         options.outDir.c_str(), failure.message().c_str());
            return kExitFailure;
        }
    }
    if (!options.audioFile.empty()) {
        options.audioFile = fs::absolute(options.audioFile).string();
    }
    if (chdir(options.demoDir.c_str()) != 0) {
        std::fprintf(stderr, "halvane-render: cannot enter the demo folder %s: %s\n",
                     options.demoDir.c_str(), std::strerror(errno));
        return kExitFailure;
    }

    render::OfflineHost host(options);
    if (!host.openAudio()) {
        std::fprintf(stderr, "halvane-render: cannot create the soundtrack %s\n",
                     options.audioFile.c_str());
        return kExitFailure;
    }
    int status = runPlayer(host);
    if (!host.finishAudio()) {
        std::fprintf(stderr, "halvane-render: the soundtrack %s could not be completed\n",
                     options.audioFile.c_str());
        status = kExitFailure;
    }
    reportRun("halvane-render", status, options.demoDir + "/logfile.txt");
    if (status == kExitNormal && host.reachedTimeLimit()) {
        std::fprintf(stderr, "halvane-render: stopped after %g seconds of demo time\n",
                     render::kMaxDemoSeconds);
    }
    return status;
}
