// Writes the pictures of the bundled demo into a folder: every texture,
// sprite, alpha map and offset map is computed here, so the demo carries no
// picture made elsewhere.
//
// Usage: halvane_demogen OUTPUT_DIR

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "PcxWriter.h"

namespace {

using halvane::pcx::IndexedPicture;

constexpr double kPi = 3.14159265358979323846;

std::uint32_t rgb(double r, double g, double b) {
    auto channel = [](double v) {
        const long c = std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0);
        return static_cast<std::uint32_t>(c);
    };
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// A picture whose indices come from a function of the pixel position.
IndexedPicture makePicture(int width, int height, const std::function<int(int, int)>& index,
                           const std::function<std::uint32_t(int)>& colour) {
    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(index(x, y) & 0xFF);
        }
    }
    picture.palette.resize(256);
    for (int i = 0; i < 256; ++i) {
        picture.palette[i] = colour(i);
    }
    return picture;
}

// Warm-to-cool cyclic palette: the plasma textures scroll through it smoothly.
std::uint32_t plasmaColour(int i) {
    const double a = i / 256.0 * 2.0 * kPi;
    return rgb(0.5 + 0.5 * std::sin(a), 0.5 + 0.5 * std::sin(a + 2.1),
               0.5 + 0.5 * std::sin(a + 4.2));
}

std::uint32_t greyColour(int i) {
    return rgb(i / 255.0, i / 255.0, i / 255.0);
}

// Index 0 stays pure black so that sprites drawn from it are transparent there.
std::uint32_t emberColour(int i) {
    if (i == 0) {
        return 0;
    }
    const double v = i / 255.0;
    return rgb(std::fmin(1.0, v * 1.6), v * v, std::fmax(0.0, v * 2.0 - 1.2));
}

// Entries 0-31: black to a pale cyan glow; the rest repeat the top.
std::uint32_t lineRampColour(int i) {
    const double v = std::fmin(i, 31) / 31.0;
    return rgb(v * v * 0.8, v * 0.95, v);
}

// Tileable plasma: sums of sines whose periods divide the picture size.
int plasma(int x, int y, int size) {
    const double u = 2.0 * kPi * x / size;
    const double v = 2.0 * kPi * y / size;
    const double value = std::sin(u) + std::sin(v * 2.0 + u) + std::sin(u * 3.0 - v) +
                         std::sin(std::sin(v) * 2.0 + u * 2.0);
    return static_cast<int>((value + 4.0) / 8.0 * 255.0);
}

int checker(int x, int y) {
    const bool odd = ((x / 32) + (y / 32)) & 1;
    const int shade = 40 + (x + y) % 32;
    return odd ? 200 + shade / 2 : shade;
}

// A shaded ball; outside the disc index 0 (transparent black).
int ball(int x, int y, int size) {
    const double r = size / 2.0;
    const double dx = (x + 0.5 - r) / r;
    const double dy = (y + 0.5 - r) / r;
    const double d2 = dx * dx + dy * dy;
    if (d2 >= 1.0) {
        return 0;
    }
    const double z = std::sqrt(1.0 - d2);
    const double light = 0.25 + 0.75 * std::fmax(0.0, -0.4 * dx - 0.5 * dy + 0.77 * z);
    return 1 + static_cast<int>(light * 254.0);
}

// Soft radial alpha map: 255 at the centre, 0 at the border.
int radialAlpha(int x, int y, int width, int height) {
    const double dx = (x + 0.5) / width * 2.0 - 1.0;
    const double dy = (y + 0.5) / height * 2.0 - 1.0;
    const double d = std::sqrt(dx * dx + dy * dy);
    return static_cast<int>(std::fmax(0.0, 1.0 - d) * 255.0);
}

// Tunnel maps over a double-size window: U is the angle (256 steps a turn),
// V the depth, proportional to the inverse distance from the centre.
int tunnelU(int x, int y, int width, int height) {
    const double a = std::atan2(y + 0.5 - height / 2.0, x + 0.5 - width / 2.0);
    return static_cast<int>(std::floor((a / (2.0 * kPi) + 0.5) * 256.0)) & 0xFF;
}

int tunnelV(int x, int y, int width, int height) {
    const double dx = x + 0.5 - width / 2.0;
    const double dy = y + 0.5 - height / 2.0;
    const double d = std::sqrt(dx * dx + dy * dy) + 1.0;
    return static_cast<int>(8192.0 / d) & 0xFF;
}

// A film strip: eight 320 x 240 frames stacked, a spinning eight-armed spiral
// that turns by one eighth of an arm per frame, so frame 8 would be frame 0.
int filmStrip(int x, int y) {
    const int frame = y / 240;
    const double dx = x + 0.5 - 160.0;
    const double dy = y % 240 + 0.5 - 120.0;
    const double turns = std::atan2(dy, dx) / (2.0 * kPi);
    const double r = std::sqrt(dx * dx + dy * dy);
    return static_cast<int>(std::floor((turns * 8.0 + frame / 8.0) * 256.0 + r * 3.0)) & 0xFF;
}

bool write(const std::string& dir, const std::string& name, const IndexedPicture& picture) {
    const std::string path = dir + "/" + name;
    if (!halvane::pcx::writePcx(picture, path)) {
        std::fprintf(stderr, "halvane_demogen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Scattered single white pixels (index 255) on black, about one in 1500.
int sparkles(int x, int y) {
    const unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    return (h % 1499u) == 0 ? 255 : 0;
}

// A four-pointed star on transparent black; its brightest index is 254, so no
// pixel of it is pure white.
int star(int x, int y, int size) {
    const double r = size / 2.0;
    const double dx = std::fabs(x + 0.5 - r) / r;
    const double dy = std::fabs(y + 0.5 - r) / r;
    const double arms =
        std::fmax(0.0, 1.0 - dy * 6.0) * (1.0 - dx) + std::fmax(0.0, 1.0 - dx * 6.0) * (1.0 - dy);
    const double core = std::fmax(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) * 2.5);
    const double v = std::fmin(1.0, arms + core);
    return v > 0.04 ? 1 + static_cast<int>(v * 253.0) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(
            "usage: halvane_demogen OUTPUT_DIR\n"
            "Writes the generated pictures and tracks of the bundled demo into\n"
            "OUTPUT_DIR.\n",
            stdout);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    ok &= write(dir, "plasma.pcx",
                makePicture(
                    256, 256, [](int x, int y) { return plasma(x, y, 256); }, plasmaColour));
    ok &= write(dir, "checker.pcx", makePicture(256, 256, checker, greyColour));
    ok &= write(dir, "ball.pcx",
                makePicture(
                    32, 32, [](int x, int y) { return ball(x, y, 32); }, emberColour));
    ok &= write(dir, "bigball.pcx",
                makePicture(
                    128, 128, [](int x, int y) { return ball(x, y, 128); }, emberColour));
    ok &=
        write(dir, "halo.pcx",
              makePicture(
                  256, 256, [](int x, int y) { return radialAlpha(x, y, 256, 256); }, greyColour));
    ok &=
        write(dir, "vignette.pcx",
              makePicture(
                  640, 480, [](int x, int y) { return radialAlpha(x, y, 640, 480); }, greyColour));
    ok &= write(dir, "tunnelu.pcx",
                makePicture(
                    1280, 960, [](int x, int y) { return tunnelU(x, y, 1280, 960); }, greyColour));
    ok &= write(dir, "tunnelv.pcx",
                makePicture(
                    1280, 960, [](int x, int y) { return tunnelV(x, y, 1280, 960); }, greyColour));
    // Screen-size tunnel maps: offset tables for the 640 x 480 tunnels.
    ok &= write(dir, "tunnelu640.pcx",
                makePicture(
                    640, 480, [](int x, int y) { return tunnelU(x, y, 640, 480); }, greyColour));
    ok &= write(dir, "tunnelv640.pcx",
                makePicture(
                    640, 480, [](int x, int y) { return tunnelV(x, y, 640, 480); }, greyColour));
    // A height field for the bump mapping: rows of domes over the screen.
    ok &= write(dir, "bumps.pcx",
                makePicture(
                    640, 480, [](int x, int y) { return ball(x % 40, y % 40, 40); }, greyColour));
    // Antialiased lines take their ramp from palette entries 0-31.
    ok &= write(dir, "ramp.pcx",
                makePicture(
                    2, 2, [](int, int) { return 31; }, lineRampColour));
    ok &= write(dir, "embers.pcx",
                makePicture(
                    2, 2, [](int, int) { return 0; }, emberColour));
    ok &= write(dir, "film.pcx", makePicture(320, 1920, filmStrip, plasmaColour));
    ok &= write(dir, "sparkle.pcx", makePicture(640, 480, sparkles, greyColour));
    // Even widths only: the player reads PCX lines without their padding.
    ok &= write(dir, "star.pcx",
                makePicture(
                    16, 16, [](int x, int y) { return star(x, y, 16); }, greyColour));
    return ok ? 0 : 1;
}
