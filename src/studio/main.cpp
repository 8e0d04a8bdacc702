// The studio: plays a demo folder for its author, with transport, hot reload,
// an overlay of what runs and a timeline strip.
//   halvane-studio [--at T] [--exact] [--shot FILE.png] [--fps F] [--mute] DEMO_DIR
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "shell/DisplayError.h"
#include "studio/FileWatch.h"
#include "studio/SdlStudioScreen.h"
#include "studio/Studio.h"

namespace {

// Kept apart from the 1 returned when the demo folder or the display fails, so scripts can tell a
// bad command line from a failed start.
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: halvane-studio [--at SECONDS] [--exact] [--shot FILE.png] [--fps F] [--mute] DEMO_DIR\n"
    "  --at SECONDS    start at this demo time\n"
    "  --exact         reach it by replaying every frame from the start\n"
    "  --shot FILE.png write the demo frame at that time and exit\n"
    "  --fps F         frame rate of exact replays (default 50)\n"
    "  --mute          do not play the sound\n"
    "keys: Space pause, Left/Right -/+1 s, PgUp/PgDn -/+10 s, Home start, [ ] loop marks,\n"
    "      \\ clear loop, - = speed, g SECONDS Enter go to, E exact seeks, Tab overlay,\n"
    "      T timeline strip (click to seek), F full screen, Escape quit\n";

// Accepts only text that is a number to its last character: "12.5" passes, "12s", "-1" and "" do
// not. value is overwritten even on failure, which main can afford because it then exits.
bool readNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace halvane;
    using namespace halvane::studio;
    namespace fs = std::filesystem;

    // Parsing fills these before anything is opened, so a bad command line ends without a window
    // appearing.
    StudioSettings settings;
    RunPlan plan;
    std::string demoDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option missing its value, or with one that does not parse, fails its own branch and
        // falls through to the error at the end. "--fps 0" ends there too, because a rate must be
        // above 0.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--at" && hasValue && readNumber(argv[i + 1], plan.at)) {
            ++i;
        } else if (arg == "--fps" && hasValue && readNumber(argv[i + 1], settings.fps) &&
                   settings.fps > 0.0) {
            ++i;
        } else if (arg == "--shot" && hasValue) {
            // Made absolute now because the chdir below would otherwise make a relative name point
            // into the demo folder.
            settings.shotFile = fs::absolute(argv[++i]).string();
        } else if (arg == "--exact") {
            plan.exact = true;
        } else if (arg == "--mute") {
            settings.sound = false;
        } else if (demoDir.empty() && !arg.empty() && arg[0] != '-') {
            // Only the first plain argument is taken as the folder; a second one is reported as a
            // bad argument.
            demoDir = arg;
        } else {
            std::fprintf(stderr, "halvane-studio: bad argument %s\n%s", arg.c_str(), kUsage);
            return kExitUsage;
        }
    }
    if (demoDir.empty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // From here on relative paths start at the demo folder, which is why the watch below is given
    // ".".
    if (chdir(demoDir.c_str()) != 0) {
        std::fprintf(stderr, "halvane-studio: cannot enter the demo folder %s: %s\n",
                     demoDir.c_str(), std::strerror(errno));
        return 1;
    }
    try {
        // The host keeps references to the screen and the clock and a pointer to the watch.
        // Declaring it after them means it is destroyed before them.
        SdlStudioScreen screen;
        SteadyWallClock wall;
        FileWatch watch(".", fs::path(settings.shotFile).filename().string());
        // This has to come before the host is built, since the host receives the settings by value
        // and would not see a later change. A shot run is silent and also gets no watch.
        if (!settings.shotFile.empty()) {
            settings.sound = false;
        }
        StudioHost host(screen, wall, settings, settings.shotFile.empty() ? &watch : nullptr);
        const int status = runStudio(host, plan);
        screen.close();
        return status;
    } catch (const DisplayError& e) {
        std::fprintf(stderr, "halvane-studio: display error: %s\n", e.message().c_str());
        return 1;
    }
}
