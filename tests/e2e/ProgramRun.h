#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace halvane::test {

// The result of running a program through the shell.
struct ProgramRun {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string err;  // its standard error
    std::string out;  // its standard output
};

// Runs `command` (a shell command line) in `dir` with a time limit (scaled
// for slow builds; within the test's own), so that a hang fails the test
// with its output instead of stalling it.
inline ProgramRun runProgram(const std::filesystem::path& dir, const std::string& command,
                             int seconds = 20) {
    const std::filesystem::path errFile = dir / "stderr.txt";
    const std::filesystem::path outFile = dir / "stdout.txt";
    const std::string line = "cd '" + dir.string() + "' && timeout " +
                             std::to_string(scaledSeconds(seconds)) + " " + command + " 2>'" +
                             errFile.string() + "' >'" + outFile.string() + "'";
    const int raw = std::system(line.c_str());
    ProgramRun run;
    if (raw != -1 && WIFEXITED(raw)) {
        run.status = WEXITSTATUS(raw);
    }
    run.err = readFile(errFile);
    run.out = readFile(outFile);
    std::filesystem::remove(errFile);
    std::filesystem::remove(outFile);
    return run;
}

inline std::string programPath(const char* name) {
    return "'" + (binaryDir() / "bin" / name).string() + "'";
}

inline std::filesystem::path fontFile() {
    return binaryDir() / "fixtures" / "police.pcx";
}

}  // namespace halvane::test
