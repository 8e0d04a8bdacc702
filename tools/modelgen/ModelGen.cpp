// Writes a cube, sphere, torus or grid as an "asc" or "3d" model file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModelWriter.h"
#include "Shapes.h"

namespace {

constexpr const char* kUsage =
    "usage: halvane-modelgen SHAPE OUT.asc|OUT.3d [options]\n"
    "  SHAPE           cube, sphere, torus or grid\n"
    "  --size S        cube side, sphere or torus radius, grid side (default 100)\n"
    "  --tube R        torus tube radius (default a third of the size)\n"
    "  --detail N M    sphere bands and columns (default 8 12), torus steps around\n"
    "                  the axis and the tube (default 16 8), grid columns and rows\n"
    "                  (default 8 8)\n"
    "  --materials A,B material names dealt out to the faces' polygons in turn\n"
    "                  (\"asc\" only)\n"
    "  --unmapped      no texture coordinates (\"asc\" only)\n"
    "  --seams         sphere and torus: the seam vertices repeated at u = 1 (and\n"
    "                  v = 1), so that a texture wraps once around them\n";

// The settings of one run. The values of tube and detail that the parser cannot produce, -1 and 0,
// mark options that were not given, so main can pick a default that suits the shape.
struct Options {
    std::string shape;
    std::string out;
    float size = 100.0f;
    float tube = -1.0f;
    int detail[2] = {0, 0};
    std::vector<std::string> materials;
    bool unmapped = false;
    bool seams = false;
};

// True only if something precedes the suffix, so a bare ".asc" is refused as an output name.
bool endsWith(const std::string& text, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return text.size() > n && text.compare(text.size() - n, n, suffix) == 0;
}

// Accepts a positive number that fills the whole argument: "12x", "", "0" and "-5" all fail. The
// value is overwritten even on failure, so callers must stop on false.
bool readNumber(const char* text, float& value) {
    char* end = nullptr;
    value = std::strtof(text, &end);
    return end != text && *end == '\0' && value > 0.0f;
}

// The range test uses the long, not the narrowed value, so a huge number cannot wrap into the
// accepted 1 to 4096.
bool readCount(const char* text, int& value) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    value = static_cast<int>(n);
    return end != text && *end == '\0' && n > 0 && n <= 4096;
}

// Fills the options from the arguments, returning false on the first one it cannot use. Shape and
// output names are stored unchecked here; main judges them later.
bool parse(int argc, char** argv, Options& o) {
    if (argc < 3) {
        return false;
    }
    o.shape = argv[1];
    o.out = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value fails this test, falls through to the last branch and is
        // rejected as unknown.
        const bool hasOne = i + 1 < argc;
        if (arg == "--size" && hasOne) {
            if (!readNumber(argv[++i], o.size)) {
                return false;
            }
        } else if (arg == "--tube" && hasOne) {
            if (!readNumber(argv[++i], o.tube)) {
                return false;
            }
        } else if (arg == "--detail" && i + 2 < argc) {
            // Both counts are required, and the index moves past them only after both have been
            // read.
            if (!readCount(argv[i + 1], o.detail[0]) || !readCount(argv[i + 2], o.detail[1])) {
                return false;
            }
            i += 2;
        } else if (arg == "--materials" && hasOne) {
            std::stringstream list(argv[++i]);
            std::string name;
            // "A,B" gives two names and "A,,B" is rejected for its empty one, but "A," passes as
            // just A, since getline finds nothing after the last comma. Repeating the option
            // appends to the list.
            while (std::getline(list, name, ',')) {
                // A quote inside a name would end the quoted string that writeAsc puts around it.
                if (name.empty() || name.find_first_of(" \t\"#") != std::string::npos) {
                    return false;
                }
                o.materials.push_back(name);
            }
        } else if (arg == "--unmapped") {
            o.unmapped = true;
        } else if (arg == "--seams") {
            o.seams = true;
        } else {
            return false;
        }
    }
    return true;
}

int detailOr(const Options& o, int which, int fallback) {
    return o.detail[which] > 0 ? o.detail[which] : fallback;
}

}  // namespace

// Builds the mesh, turns it into text in memory and opens the output last, so a bad shape, option
// or file ending leaves an existing file untouched. Returns 2 for bad usage and 1 for a failed
// write.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    modelgen::Model model;
    if (o.shape == "cube") {
        model = modelgen::makeCube(o.size);
    } else if (o.shape == "sphere") {
        model = modelgen::makeSphere(o.size, detailOr(o, 0, 8), detailOr(o, 1, 12), o.seams);
    } else if (o.shape == "torus") {
        // The default tube follows the chosen size: --size 60 alone gives a tube radius of 20.
        model = modelgen::makeTorus(o.size, o.tube > 0.0f ? o.tube : o.size / 3.0f,
                                    detailOr(o, 0, 16), detailOr(o, 1, 8), o.seams);
    } else if (o.shape == "grid") {
        model = modelgen::makeGrid(o.size, detailOr(o, 0, 8), detailOr(o, 1, 8));
    } else {
        std::fprintf(stderr, "modelgen: unknown shape %s\n%s", o.shape.c_str(), kUsage);
        return 2;
    }
    // The shape builders know nothing of these two settings, so they must be set before a writer
    // reads the model.
    model.materials = o.materials;
    model.mapped = !o.unmapped;

    std::string text;
    if (endsWith(o.out, ".asc")) {
        text = modelgen::writeAsc(model, o.shape);
    } else if (endsWith(o.out, ".3d")) {
        // write3d would silently drop both settings, so the request is refused instead.
        if (!o.materials.empty() || o.unmapped) {
            std::fputs("modelgen: a \"3d\" file carries no materials and is always mapped\n",
                       stderr);
            return 2;
        }
        text = modelgen::write3d(model);
    } else {
        std::fprintf(stderr, "modelgen: %s ends in neither .asc nor .3d\n", o.out.c_str());
        return 2;
    }
    // Binary mode keeps the line ends as the writers made them on every platform.
    std::ofstream file(o.out, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    // Checked after close, which flushes the buffer, so this one test catches a failed open, write
    // or flush.
    if (!file) {
        std::fprintf(stderr, "modelgen: cannot write %s\n", o.out.c_str());
        return 1;
    }
    return 0;
}
