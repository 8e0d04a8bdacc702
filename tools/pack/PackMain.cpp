// halvane-pack ARCHIVE.zip FILE...: packs a demo's files into one zip archive
// that the player reads through the ARCHIVE option. Entries keep the names
// given on the command line.
// halvane-pack --check DEMO_DIR OUT.zip [--fps F]: runs the demo headless from
// start to end, reports missing, wrong-case and unused files, and packs the
// files the run used (exit 1 on a missing file or a failed run).
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PackCheck.h"

namespace {

constexpr const char* kUsage =
    "usage: halvane-pack ARCHIVE.zip FILE...\n"
    "       halvane-pack --check DEMO_DIR OUT.zip [--fps F]\n";

// Prints the count even when it is 0, so an empty category still shows in the output.
void list(const char* title, const std::vector<std::string>& names) {
    std::printf("%s: %zu\n", title, names.size());
    for (const std::string& name : names) {
        std::printf("  %s\n", name.c_str());
    }
}

// Accepts exactly two shapes: argc 4 without a rate and argc 6 with --fps. Returns 2 for wrong
// usage, 1 when the check or the packing fails and 0 once the archive is written.
int checkAndPack(int argc, char** argv) {
    namespace fs = std::filesystem;
    double fps = 25.0;
    if (argc == 6 && std::strcmp(argv[4], "--fps") == 0) {
        char* end = nullptr;
        fps = std::strtod(argv[5], &end);
        // The end test rejects trailing text such as 25x. Writing the range test as !(fps > 0.0)
        // also rejects NaN, and an empty argument fails it because strtod returns 0.
        if (*end != '\0' || !(fps > 0.0)) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    } else if (argc != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Must come before chdir, or a relative OUT.zip would be looked up inside the demo folder
    // instead of where the user started the program.
    const fs::path archive = fs::absolute(argv[3]);
    if (chdir(argv[2]) != 0) {
        std::fprintf(stderr, "halvane-pack: cannot enter the demo folder %s: %s\n", argv[2],
                     std::strerror(errno));
        return 1;
    }
    std::error_code failure;
    const fs::path inside = fs::relative(archive, fs::current_path(), failure);
    std::vector<std::string> ignored;
    // An archive inside the demo folder gives a path such as out.zip, one outside gives
    // ../out.zip. Only the former can turn up in the folder listing and has to be left out of the
    // unused files.
    if (!failure && !inside.empty() && *inside.begin() != "..") {
        ignored.push_back(inside.generic_string());
    }
    const halvane::pack::PackReport report = halvane::pack::checkDemo(fps, ignored);
    list("used", report.used);
    list("missing", report.missing);
    list("wrong case (found only case-insensitively)", report.wrongCase);
    list("unused", report.unused);
    if (!report.failure.empty()) {
        std::printf("the run failed: %s\n", report.failure.c_str());
    }
    // Only missing files and a failed run stop the packing. Names in the wrong case do not, as
    // report.used holds the names on disk.
    if (!report.ok()) {
        std::fprintf(stderr, "halvane-pack: %s; no archive written\n",
                     report.missing.empty() ? "the demo failed" : "files are missing");
        return 1;
    }
    // The used names are relative to the demo folder, which is still the current directory; the
    // archive path is absolute and unaffected by that.
    const std::string problem = halvane::pack::writeArchive(archive.string(), report.used);
    if (!problem.empty()) {
        std::fprintf(stderr, "halvane-pack: %s\n", problem.c_str());
        return 1;
    }
    std::printf("wrote %s with %zu files and config.txt\n", archive.c_str(), report.used.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(
            "usage: halvane-pack ARCHIVE.zip FILE...\n"
            "       halvane-pack --check DEMO_DIR OUT.zip [--fps F]\n"
            "Packs the FILEs into the zip archive ARCHIVE.zip, under their names as\n"
            "given, for a demo's ARCHIVE option. With --check, runs the demo in DEMO_DIR\n"
            "headless from start to end, reports missing, wrong-case and unused files,\n"
            "and packs the files the run used with a config.txt naming the archive\n"
            "(exit 1 on a missing file or a failed run).\n",
            stdout);
        return 0;
    }
    // Tested before the argument count, so a lone --check gets its usage message from
    // checkAndPack.
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        return checkAndPack(argc, argv);
    }
    if (argc < 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    zipFile zip = zipOpen64(argv[1], APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        std::fprintf(stderr, "halvane-pack: cannot create %s\n", argv[1]);
        return 1;
    }
    int status = 0;
    // The first failure ends the loop but not the function, so that zipClose below still runs.
    for (int i = 2; i < argc && status == 0; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        // Checked before reading, because the stream iterators would turn a file that did not open
        // into an empty entry.
        if (!in) {
            std::fprintf(stderr, "halvane-pack: cannot read %s\n", argv[i]);
            status = 1;
            break;
        }
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        zip_fileinfo info{};
        // An entry is opened, written and closed in this order, and the first step that fails
        // skips the rest.
        if (zipOpenNewFileInZip64(zip, argv[i], &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            std::fprintf(stderr, "halvane-pack: cannot add %s\n", argv[i]);
            status = 1;
        }
    }
    // Closing writes the zip's central directory, without which the entries cannot be found, so a
    // failure here fails the whole run.
    if (zipClose(zip, nullptr) != ZIP_OK) {
        status = 1;
    }
    return status;
}
