#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace halvane::test {

// One run of the offline renderer on a demo folder.
struct RendererRun {
    bool exited = false;     // false: killed by a signal (a crash) or by the time limit
    int status = -1;         // exit status when it exited
    long peakKilobytes = 0;  // peak resident memory of the run
    std::string log;         // the demo folder's logfile.txt afterwards
};

// Runs halvane-render with `arguments` on `demoDir`, killed after `seconds`
// (scaled for slow builds; within the test's own time limit).
RendererRun runRenderer(const std::filesystem::path& demoDir,
                        const std::vector<std::string>& arguments, int seconds = 20);

// Copies the bundled demo's assets (pictures, font, music, config.txt) into
// `dir`, without its scripts.
void copyDemoAssets(const std::filesystem::path& dir);

}  // namespace halvane::test
