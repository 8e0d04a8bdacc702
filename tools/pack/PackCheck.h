#pragma once

#include <string>
#include <vector>

namespace halvane::pack {

// What a checked run of a demo folder found.
struct PackReport {
    std::vector<std::string> used;       // files the run opened, as named on disk
    std::vector<std::string> missing;    // named by the demo, absent in any case
    std::vector<std::string> wrongCase;  // "name as written -> name on disk"
    std::vector<std::string> unused;     // in the folder, never opened
    std::string failure;                 // the error that ended the run, if any
    bool ok() const { return missing.empty() && failure.empty(); }
};

// Runs the demo in the working directory headless on the virtual clock at
// `fps` from its start to its end, recording every file it opens (a name that
// matches a file only case-insensitively is opened as that file, as the
// archive would), and compares them with the folder's files. `ignored` names
// files of the folder that are not the demo's (the archive being written).
PackReport checkDemo(double fps, const std::vector<std::string>& ignored);

// Writes `archive` with `files` (relative paths in the working directory)
// and a config.txt that is the demo's with an ARCHIVE line naming the
// archive's file name. Returns an empty string or the problem.
std::string writeArchive(const std::string& archive, const std::vector<std::string>& files);

}  // namespace halvane::pack
