// halvane-pack ARCHIVE.zip FILE...: packs a demo's files into one zip archive
// that the player reads through the ARCHIVE option. Entries keep the names
// given on the command line.
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(
            "usage: halvane-pack ARCHIVE.zip FILE...\n"
            "Packs the FILEs into the zip archive ARCHIVE.zip, under their names as\n"
            "given, for a demo's ARCHIVE option.\n",
            stdout);
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: halvane-pack ARCHIVE.zip FILE...\n");
        return 2;
    }
    zipFile zip = zipOpen64(argv[1], APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        std::fprintf(stderr, "halvane-pack: cannot create %s\n", argv[1]);
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc && status == 0; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "halvane-pack: cannot read %s\n", argv[i]);
            status = 1;
            break;
        }
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, argv[i], &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            std::fprintf(stderr, "halvane-pack: cannot add %s\n", argv[i]);
            status = 1;
        }
    }
    if (zipClose(zip, nullptr) != ZIP_OK) {
        status = 1;
    }
    return status;
}
