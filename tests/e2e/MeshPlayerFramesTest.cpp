// A cube written by halvane-modelgen, loaded by a script and drawn by the
// dot and wireframe mesh players through the offline renderer. The test
// projects the cube's corners itself (the Euler rotation, the camera at the
// origin looking along +z, the field of view folded into x and y) and checks
// the rendered PNG frame against them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../resources/PictureFiles.h"
#include "PngFrame.h"
#include "ProgramRun.h"
#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 128;
constexpr int kHeight = 96;
constexpr double kCubeSize = 60.0;

struct Point {
    double x;
    double y;
};

// The pose the tracks give and the field of view the camera draws with.
struct Pose {
    std::array<double, 3> position;
    std::array<double, 3> rotation;  // radians: (a, b, c) of the rotation track
    double scale;
    double fov;  // radians
};

// Corner i of the cube in engine space: the file's (x, y, z) read as
// (x, z, y); bits 0, 1, 2 of i give the signs.
std::array<double, 3> corner(int i) {
    const double h = kCubeSize / 2;
    const double fx = (i & 1) ? h : -h;
    const double fy = (i & 2) ? h : -h;
    const double fz = (i & 4) ? h : -h;
    return {fx, fz, fy};
}

// Where corner i lands on the screen, in pixel units (0 to width across).
Point project(const Pose& pose, int i) {
    const double sa = std::sin(pose.rotation[0]), ca = std::cos(pose.rotation[0]);
    const double sb = std::sin(pose.rotation[1]), cb = std::cos(pose.rotation[1]);
    const double sc = std::sin(pose.rotation[2]), cc = std::cos(pose.rotation[2]);
    // Rows of the rotation, applied to a row vector: p' = p.x r0 + p.y r1 + p.z r2.
    const double r[3][3] = {{cb * ca - sc * sa * sb, ca * sc * sb + cb * sa, -cc * sb},
                            {-cc * sa, cc * ca, sc},
                            {sc * sa * cb + ca * sb, sb * sa - ca * sc * cb, cc * cb}};
    const std::array<double, 3> p = corner(i);
    double world[3];
    for (int k = 0; k < 3; ++k) {
        world[k] =
            (p[0] * r[0][k] + p[1] * r[1][k] + p[2] * r[2][k]) * pose.scale + pose.position[k];
    }
    // The camera sits at the origin looking at (0, 0, 1): x right, y up. The
    // view scales x by cot(fov / 2) and y by that times the aspect ratio.
    const double focal = 1.0 / std::tan(pose.fov / 2);
    const double aspect = static_cast<double>(kWidth) / kHeight;
    const double screenX = world[0] * focal / world[2];
    const double screenY = -world[1] * focal * aspect / world[2];
    return {(screenX + 1) * (kWidth / 2), (screenY + 1) * (kHeight / 2)};
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

std::string tracks(const Pose& pose) {
    return "constVector3 " + number(pose.position[0]) + " " + number(pose.position[1]) + " " +
           number(pose.position[2]) + " constVector3 " + number(pose.rotation[0]) + " " +
           number(pose.rotation[1]) + " " + number(pose.rotation[2]) + " constFloat " +
           number(pose.scale);
}

// Renders the one frame at t = 0.5 of a demo whose component lines are
// `components` (each followed by its timing line), and returns its pixels.
std::vector<std::uint32_t> renderFrame(const fs::path& work, const std::string& components) {
    const fs::path dir = work / "demo";
    fs::remove_all(dir);
    fs::remove_all(work / "out");
    fs::create_directories(dir);
    test::writeFile(dir / "config.txt", std::to_string(kWidth) + "\n" + std::to_string(kHeight) +
                                            "\n" + std::to_string(kHeight) +
                                            "\n0\n16\n8\nNOSOUND\n");
    fs::copy_file(test::fontFile(), dir / "police.pcx");
    // Palette entry i is (i, 255 - i, i / 2): the first 32, the line's ramp, are all lit.
    test::writePcx((dir / "pal.pcx").string(), 1, 1, {0});
    test::writePcx((dir / "dot.pcx").string(), 1, 1, {200});
    test::writeFile(dir / "paint.txt", "id flatColor\n");
    const test::ProgramRun made = test::runProgram(
        dir, test::programPath("halvane-modelgen") + " cube cube.asc --size " + number(kCubeSize));
    EXPECT_EQ(made.status, 0) << made.err;
    test::writeFile(dir / "main.txt",
                    "add paint Material paint.txt\n"
                    "add cube Meshe cube.asc paint\n"
                    "add pal Palette pal.pcx\n"
                    "add dot Layer32bpp dot.pcx\n" +
                        components + "wait 10\nendDemo\n");
    const test::ProgramRun run =
        test::runProgram(work, test::programPath("halvane-render") + " --times 0.5 --out out demo");
    EXPECT_EQ(run.status, 0) << run.err << test::readFile(dir / "logfile.txt");
    std::vector<std::uint32_t> frame = test::readPng(work / "out" / "frame-000000.png");
    EXPECT_EQ(frame.size(), static_cast<std::size_t>(kWidth * kHeight));
    frame.resize(static_cast<std::size_t>(kWidth * kHeight));
    return frame;
}

// A pixel coordinate taken by ceil that is safely away from a step, so that
// float rounding in the engine cannot move it.
bool clearOfSteps(double v) {
    const double f = v - std::floor(v);
    return f > 0.01 && f < 0.99;
}

TEST(MeshPlayerFrames, DotsSitOnTheProjectedCorners) {
    // The default field of view: one radian.
    const Pose pose{{12.5, -7.25, 300.0}, {0.4, 0.7, 0.3}, 1.0, 1.0};
    test::ScopedWorkDir work;
    const std::vector<std::uint32_t> frame =
        renderFrame(work.path(), "meshePlayerDot32bpp screen dot cube 1 0 " + tracks(pose) +
                                     " constInt 32\n0 10 0 1 0\n");
    // A 1 x 1 sprite at size 1 is centred on the corner: its pixel is
    // ceil(position - 0.5) on each axis.
    std::vector<bool> expected(static_cast<std::size_t>(kWidth * kHeight), false);
    for (int i = 0; i < 8; ++i) {
        const Point p = project(pose, i);
        ASSERT_TRUE(clearOfSteps(p.x - 0.5) && clearOfSteps(p.y - 0.5)) << "corner " << i;
        const int x = static_cast<int>(std::ceil(p.x - 0.5));
        const int y = static_cast<int>(std::ceil(p.y - 0.5));
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "corner " << i;
        expected[static_cast<std::size_t>(y * kWidth + x)] = true;
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * kWidth + x);
            // Palette entry 200 is (200, 55, 100).
            EXPECT_EQ(frame[at], expected[at] ? 0xC83764u : 0u)
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(MeshPlayerFrames, WireframeLinesJoinTheProjectedCorners) {
    // setFov 120 degrees gives the players a field of view of 2 whole radians.
    const Pose pose{{-6.0, 4.0, 160.0}, {1.1, -0.5, 0.25}, 1.2, 2.0};
    test::ScopedWorkDir work;
    const std::vector<std::uint32_t> frame =
        renderFrame(work.path(),
                    "setFov constFloat 120\n0 10 0 1 0\n"
                    "meshePlayerWireframe32bpp screen pal cube " +
                        tracks(pose) + " constInt 32\n0 10 0 1 1\n");
    Point corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = project(pose, i);
    }
    // The twelve edges join corners that differ in one sign.
    std::vector<std::pair<Point, Point>> edges;
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            if ((i & bit) == 0) {
                edges.emplace_back(corners[i], corners[i | bit]);
            }
        }
    }
    ASSERT_EQ(edges.size(), 12u);
    auto litNear = [&frame](Point p, double radius) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (frame[static_cast<std::size_t>(y * kWidth + x)] != 0 &&
                    std::hypot(x - p.x, y - p.y) <= radius) {
                    return true;
                }
            }
        }
        return false;
    };
    // Each line lights the two pixels either side of its exact position, so
    // every lit pixel lies within a pixel and a half of an edge...
    int lit = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (frame[static_cast<std::size_t>(y * kWidth + x)] == 0) {
                continue;
            }
            ++lit;
            double nearest = 1e9;
            for (const auto& [a, b] : edges) {
                nearest = std::fmin(nearest, distanceToSegment({double(x), double(y)}, a, b));
            }
            EXPECT_LE(nearest, 1.5) << "pixel (" << x << ", " << y << ")";
        }
    }
    // ... and every corner and edge middle has a lit pixel beside it.
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(litNear(corners[i], 2.0)) << "corner " << i;
    }
    for (const auto& [a, b] : edges) {
        EXPECT_TRUE(litNear({(a.x + b.x) / 2, (a.y + b.y) / 2}, 1.5));
    }
    EXPECT_GT(lit, 100);
}

}  // namespace
}  // namespace halvane
