// Texture effects run from a script through the offline renderer: the
// textures, offset tables and light maps are picture files whose pixels
// encode their own coordinates, so each pixel of a rendered PNG frame tells
// which texel it shows.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../resources/PictureFiles.h"
#include "PngFrame.h"
#include "ProgramRun.h"
#include "TestSupport.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A 24-bit BMP of width x height; pixel(x, y) gives 0x00RRGGBB.
void writeBmp(const fs::path& file, int width, int height,
              const std::function<std::uint32_t(int, int)>& pixel) {
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(rowBytes * height);
    std::string bytes(54, '\0');
    const auto put = [&bytes](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = height - 1; y >= 0; --y) {  // bottom-up rows
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            row[3 * x] = static_cast<char>(p & 0xFF);
            row[3 * x + 1] = static_cast<char>((p >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<char>((p >> 16) & 0xFF);
        }
        bytes += row;
    }
    test::writeFile(file, bytes);
}

// An 8-bit PCX of the frame size; index(x, y) gives the byte.
void writeIndexPcx(const fs::path& file, int width, int height,
                   const std::function<int(int, int)>& index) {
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            indices.push_back(static_cast<std::uint8_t>(index(x, y)));
        }
    }
    test::writePcx(file.string(), width, height, indices);
}

// The demo's pictures:
//   texture.bmp  256 x 256, texel (u, v) is 0x0000VVUU: it shows its index
//   lut.bmp      256 x 256, entry light * 256 + texel is 0x0000LLTT
//   texture8.pcx 256 x 256, texel (u, v) is (u * 7 + v) & 255
//   u.pcx, v.pcx the offset table's u and v: (250 + x) & 255 and 3 * y
//   light.pcx    the light at screen (x, y): 4 * x + y
int tableU(int x, int) {
    return (250 + x) & 255;
}
int tableV(int, int y) {
    return 3 * y;
}
int texel8(int u, int v) {
    return (u * 7 + v) & 255;
}
int lightAt(int x, int y) {
    return (4 * x + y) & 255;
}

void writeDemo(const fs::path& dir, const std::string& script) {
    fs::create_directories(dir);
    test::writeFile(dir / "config.txt", "64\n48\n48\n0\n16\n8\nNOSOUND\n");
    test::writeFile(dir / "main.txt", script);
    fs::copy_file(test::fontFile(), dir / "police.pcx");
    writeBmp(dir / "texture.bmp", 256, 256,
             [](int x, int y) { return static_cast<std::uint32_t>(y * 256 + x); });
    writeBmp(dir / "lut.bmp", 256, 256,
             [](int x, int y) { return static_cast<std::uint32_t>(y * 256 + x); });
    writeIndexPcx(dir / "texture8.pcx", 256, 256, texel8);
    writeIndexPcx(dir / "u.pcx", kWidth, kHeight, tableU);
    writeIndexPcx(dir / "v.pcx", kWidth, kHeight, tableV);
    writeIndexPcx(dir / "light.pcx", kWidth, kHeight, lightAt);
}

const char* const kLoads =
    "add map Layer32bpp texture.bmp\n"
    "add lut Layer32bpp lut.bmp\n"
    "add map8 Layer8bpp texture8.pcx\n"
    "add light Layer8bpp light.pcx\n"
    "add table OffsetsTable u.pcx v.pcx\n";

// The table entry at (x, y) moved by add, with the carry from u into v.
std::uint32_t movedEntry(int x, int y, std::uint32_t add) {
    return (static_cast<std::uint32_t>(tableV(x, y) * 256 + tableU(x, y)) + add) & 0xFFFFu;
}

struct EffectCase {
    const char* name;
    const char* line;  // the component line, drawn from 0 to 10 s
    float t;           // after 0: the script is first read once time has passed 0
    std::function<std::uint32_t(int, int)> expected;
};

TEST(EffectFrames, TexturePixelsThroughTheRenderer) {
    const EffectCase cases[] = {
        // Speed 1 moves the depth one row a second; at t = 3 that is 0x300.
        {"tunnel", "tunnel32bpp screen map table constVector2 1 0", 3.0f,
         [](int x, int y) { return movedEntry(x, y, 0x300); }},
        // Rotation 300 at t = 1 adds 300 & 255 = 44 to u, which carries into
        // v for the u values past 211.
        {"tunnel carry", "tunnel32bpp screen map table constVector2 0 300", 1.0f,
         [](int x, int y) { return movedEntry(x, y, 44); }},
        // The light comes from the screen position, the texel from the
        // moving 8-bit texture; the lut entry shows both.
        {"lit tunnel", "tunnelLighted32bpp screen map8 light lut table constVector2 2 0", 1.0f,
         [](int x, int y) {
             const std::uint32_t e = movedEntry(x, y, 0x200);
             return static_cast<std::uint32_t>(lightAt(x, y) * 256 +
                                               texel8(int(e & 255), int(e >> 8)));
         }},
        // Angle 0 and zoom 2048: one texel per pixel, counted from the grid
        // node at or before the position (21, 13), which is pixel (16, 8).
        {"rotozoom",
         "rotozoomKeytrack32bpp screen map constVector2 21 13 constFloat 0 constFloat 2048", 0.5f,
         [](int x, int y) {
             return static_cast<std::uint32_t>(((y - 8) & 255) * 256 + ((x - 16) & 255));
         }},
        // The table holds absolute indices into the 256-wide picture; the
        // decal (3, 1) adds 256 + 3 to each.
        {"displacement", "displacement32bpp screen map table constVector2 3 1", 0.5f,
         [](int x, int y) {
             return static_cast<std::uint32_t>(tableV(x, y) * 256 + tableU(x, y) + 259);
         }},
    };
    test::ScopedWorkDir work;
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = work.path() / "demo";
        fs::remove_all(dir);
        writeDemo(dir, std::string(kLoads) + c.line + "\n0 10 0 1 0\nwait 10\nendDemo\n");
        fs::remove_all(work.path() / "out");
        const test::ProgramRun run =
            test::runProgram(work.path(), test::programPath("halvane-render") + " --times " +
                                              std::to_string(c.t) + " --out out demo");
        ASSERT_EQ(run.status, 0) << run.err << test::readFile(dir / "logfile.txt");
        const std::vector<std::uint32_t> frame =
            test::readPng(work.path() / "out" / "frame-000000.png");
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(kWidth * kHeight));
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t want = c.expected(x, y);
                if (frame[static_cast<std::size_t>(y * kWidth + x)] != want && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                  << frame[static_cast<std::size_t>(y * kWidth + x)] << ", not "
                                  << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace halvane
