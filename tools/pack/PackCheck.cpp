/*
 * Finds out which files a demo needs by playing it, then packs them. checkDemo lists the folder,
 * hooks the name lookup of DataFile, runs the player on an offline host and adds the music names
 * found in the log, before it sorts everything into the report. writeArchive zips a list of files
 * behind a config.txt that it extends itself. Both work on the process's current directory, so the
 * caller must enter the demo folder first and stay there.
 */
#include "PackCheck.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "OfflineHost.h"
#include "io/DataFile.h"
#include "shell/Player.h"

namespace halvane::pack {

namespace {

namespace fs = std::filesystem;

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Files of the working directory, relative, with forward slashes.
std::vector<std::string> folderFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), ".").generic_string());
        }
    }
    // Directory iteration has no fixed order. Sorting keeps the reports stable and decides which
    // file wins in byLowerName.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> logLines() {
    std::ifstream in("logfile.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

PackReport checkDemo(double fps, const std::vector<std::string>& ignored) {
    const std::vector<std::string> files = folderFiles();
    std::set<std::string> present(files.begin(), files.end());
    std::map<std::string, std::string> byLowerName;
    for (const std::string& f : files) {
        // emplace keeps the first entry, so of Logo.pcx and logo.pcx the former, which sorts
        // first, answers for names that match neither exactly.
        byLowerName.emplace(lower(f), f);
    }

    PackReport report;
    std::set<std::string> used;
    std::set<std::string> missing;
    std::set<std::string> wrongCase;
    auto resolve = [&](const std::string& requested) -> std::string {
        // Brings the request into the form folderFiles uses, so that ./gfx//a.pcx is found as
        // gfx/a.pcx.
        const std::string name = fs::path(requested).lexically_normal().generic_string();
        if (present.count(name) != 0) {
            used.insert(name);
            return requested;
        }
        auto match = byLowerName.find(lower(name));
        if (match == byLowerName.end()) {
            missing.insert(requested);
            return requested;
        }
        wrongCase.insert(requested + " -> " + match->second);
        used.insert(match->second);
        return match->second;
    };
    DataFile::setNameHook(resolve);

    render::RenderOptions options;
    options.fps = fps;
    int status = kExitFailure;
    {
        // The inner block destroys the host before the hook is removed and the log is read.
        render::OfflineHost host(options);
        status = runPlayer(host);
    }
    // resolve refers to this function's local sets, so the hook must not stay in place after they
    // are gone.
    DataFile::setNameHook(nullptr);

    // Music is read by the sound library itself; the log names each piece.
    const std::vector<std::string> lines = logLines();
    for (const std::string& line : lines) {
        static const std::string kLoading = "loading of ";
        // rfind from position 0 can match only at the start of the line, so this is a prefix test.
        if (line.rfind(kLoading, 0) == 0) {
            const std::string name = line.substr(kLoading.size());
            if (present.count(name) != 0) {
                used.insert(name);
            } else if (auto match = byLowerName.find(lower(name)); match != byLowerName.end()) {
                wrongCase.insert(name + " -> " + match->second);
                used.insert(match->second);
            } else {
                missing.insert(name);
            }
        }
        // The prefix must match the log's spelling letter for letter; its 11 characters are cut
        // off below. If several lines match, the last one is kept.
        if (status != kExitNormal && line.rfind("exeption : ", 0) == 0) {
            report.failure = line.substr(11);
        }
    }
    if (status != kExitNormal && report.failure.empty()) {
        // PackReport::ok judges the run by this text alone, so a failed run must not leave it
        // empty.
        report.failure = "the run failed (see logfile.txt)";
    }

    std::set<std::string> skip(ignored.begin(), ignored.end());
    // The log and the configuration belong to the player rather than the demo's data, so they are
    // not listed as unused.
    skip.insert("logfile.txt");
    skip.insert("config.txt");
    report.used.assign(used.begin(), used.end());
    report.missing.assign(missing.begin(), missing.end());
    report.wrongCase.assign(wrongCase.begin(), wrongCase.end());
    for (const std::string& f : files) {
        if (used.count(f) == 0 && skip.count(f) == 0) {
            report.unused.push_back(f);
        }
    }
    return report;
}

std::string writeArchive(const std::string& archive, const std::vector<std::string>& files) {
    std::ifstream configIn("config.txt", std::ios::binary);
    std::string config((std::istreambuf_iterator<char>(configIn)), {});
    // Without the line break, the ARCHIVE line would be joined to an unfinished last line of the
    // configuration.
    if (!config.empty() && config.back() != '\n') {
        config.push_back('\n');
    }
    config += "ARCHIVE " + fs::path(archive).filename().string() + "\n";

    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        return "cannot create " + archive;
    }
    // Opens, writes and closes one entry; the chain stops at the first step that fails.
    auto add = [zip](const std::string& name, const std::string& bytes) {
        zip_fileinfo info{};
        return zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) == ZIP_OK &&
               zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                   ZIP_OK &&
               zipCloseFileInZip(zip) == ZIP_OK;
    };
    std::string problem;
    if (!add("config.txt", config)) {
        problem = "cannot add config.txt";
    }
    for (const std::string& f : files) {
        if (!problem.empty()) {
            break;
        }
        if (f == "config.txt") {
            continue;  // written above, with the ARCHIVE line
        }
        std::ifstream in(f, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // A failed open sets the fail bit without the end-of-file bit and is caught here. An empty
        // file opens normally and is added with no bytes.
        if (!in.good() && !in.eof()) {
            problem = "cannot read " + f;
        } else if (!add(f, bytes)) {
            problem = "cannot add " + f;
        }
    }
    // The handle is closed even after a problem, and the first problem is the one returned.
    if (zipClose(zip, nullptr) != ZIP_OK && problem.empty()) {
        problem = "cannot complete " + archive;
    }
    return problem;
}

}  // namespace halvane::pack
