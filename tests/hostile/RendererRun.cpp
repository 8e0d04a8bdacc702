/*
 * Runs the renderer in a child process and reports how it ended, its peak memory and its log, so a
 * crash or hang there cannot take the test process down. The log is read from the demo folder
 * after the child has been reaped. Copying the assets is a separate step that comes before a run
 * and leaves the scripts to the caller.
 */
#include "RendererRun.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "TestSupport.h"

namespace halvane::test {

namespace fs = std::filesystem;

RendererRun runRenderer(const fs::path& demoDir, const std::vector<std::string>& arguments,
                        int seconds) {
    const std::string program = (binaryDir() / "bin" / "halvane-render").string();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.push_back(demoDir.string());
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    // execv needs the closing null; the pointers refer into words, which must not change from here
    // on.
    argv.push_back(nullptr);

    RendererRun run;
    const pid_t child = fork();
    if (child == 0) {
        // Quiet: the renderer's own messages are not what these tests read.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        // Reached when execv fails; _exit skips the exit handlers and stdio buffers inherited from
        // the test process.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(scaledSeconds(seconds));
    for (;;) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // This blocking wait reaps the killed child and fills status and usage.
            wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    run.log = readFile(demoDir / "logfile.txt");
    return run;
}

void copyDemoAssets(const fs::path& dir) {
    const fs::path assets = binaryDir() / "demo";
    for (const auto& entry : fs::directory_iterator(assets)) {
        const std::string name = entry.path().filename().string();
        // Track files such as trk-bounce1.txt count as scripts too, so tests needing one copy it
        // themselves.
        const bool script = entry.path().extension() == ".txt" && name != "config.txt";
        if (entry.is_regular_file() && !script && name != "logfile.txt") {
            fs::copy_file(entry.path(), dir / name, fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace halvane::test
