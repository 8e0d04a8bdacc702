// The player: plays the demo of a folder (the working directory by default)
// in a window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/Player.h"
#include "shell/RunReport.h"
#include "shell/WindowHost.h"

namespace {

constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: halvane [DEMO_DIR]\n"
    "Plays the demo in DEMO_DIR (the current folder when none is given) in a window:\n"
    "config.txt, main.txt and police.pcx are read there, and logfile.txt is written\n"
    "there.\n"
    "  --help     show this text\n"
    "Keys: Escape ends the demo; Space writes the demo time to the log.\n"
    "When an error ends the demo, it is printed on standard error as well; warnings\n"
    "are counted there. Check a new demo first with: halvane-render --check DEMO_DIR\n"
    "Exit status: 0 when the demo ended, 1 when an error ended it, 2 for a usage\n"
    "error.\n";

}  // namespace

// Handles the arguments, enters the demo folder, plays the demo and reports on it; once the player
// has run, its status becomes the exit status.
int main(int argc, char** argv) {
    std::string demoDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return halvane::kExitNormal;
        }
        // A lone "-" counts as a folder name. An empty argument leaves demoDir empty, which means
        // the current folder.
        if ((arg.size() > 1 && arg[0] == '-') || !demoDir.empty()) {
            std::fprintf(stderr, "halvane: %s %s\n%s",
                         demoDir.empty() ? "unknown option" : "more than one DEMO_DIR:",
                         arg.c_str(), kUsage);
            return kExitUsage;
        }
        demoDir = arg;
    }
    // Has to happen before runPlayer(), which opens config.txt and main.txt by relative name.
    if (!demoDir.empty() && chdir(demoDir.c_str()) != 0) {
        std::fprintf(stderr, "halvane: cannot enter the demo folder %s: %s\n", demoDir.c_str(),
                     std::strerror(errno));
        return halvane::kExitFailure;
    }
    halvane::WindowHost host;
    // The log is closed again by the time this returns, so reportRun() can read it back in full.
    const int status = halvane::runPlayer(host);
    // The process is now inside the demo folder, so the folder is put back in front for the user:
    // "demos/a" gives "demos/a/logfile.txt".
    halvane::reportRun("halvane", status,
                       demoDir.empty() ? "logfile.txt" : demoDir + "/logfile.txt");
    return status;
}
