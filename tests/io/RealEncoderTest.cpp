// Pictures written by real encoders (ImageMagick, giflib's gifbuild,
// libjpeg-turbo's cjpeg, and the public test files) against an independent
// decoder: stb_image, ImageMagick's raw RGB output, or TurboJPEG itself.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "io/BmpDecoder.h"
#include "io/GifDecoder.h"
#include "io/JpegDecoder.h"
#include "io/PcxDecoder.h"

namespace halvane {
namespace {

namespace fs = std::filesystem;
using test::ScopedWorkDir;

using Pixels = std::vector<std::uint32_t>;

// Goes through unsigned bytes so that values above 127 are not sign-extended when the decoders or
// the pixel packing widen them.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    const std::string s = test::readFile(path);
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// Asks the shell whether it can find the program; exit status 0 means yes. Tests use this to skip
// instead of failing where a tool is not installed.
bool haveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The parentheses make the outer redirection cover a whole pipeline or && chain, while a command's
// own "> file" inside them still wins. For a pipeline the result is the exit status of its last
// command.
bool run(const std::string& command) {
    return std::system(("( " + command + " ) >/dev/null 2>&1").c_str()) == 0;
}

// A 64 x 48 picture with exactly 256 colours (the first four rows hold each
// once) and no two rows alike, as a binary PPM.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
void writeSourcePpm(const std::string& name) {
    std::ofstream out(name, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    // In rows 0 to 3 the index is x + y * 64, which runs through 0 to 255 once. Later rows scatter
    // the same indices: x = 0, y = 4 gives 48 + 4 = 52.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int i = y < 4 ? x + y * kWidth : (x * 7 + y * y * 3 + y) & 255;
            // Blue is 255 - i, so two different indices can't give the same colour. Index 1
            // becomes (7, 18, 254).
            const char rgb[3] = {static_cast<char>((i * 7) & 255),
                                 static_cast<char>((i * 13 + 5) & 255), static_cast<char>(255 - i)};
            out.write(rgb, 3);
        }
    }
}

// Packs three bytes in R, G, B order as 0x00RRGGBB, the layout the decoders' pixels are compared
// in.
std::uint32_t rgbPixel(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// stb_image's RGB decode (first frame for a GIF); empty when it cannot read the file.
Pixels stbDecode(const fs::path& path, int& width, int& height) {
    int channels = 0;
    // The final 3 makes stb_image convert to RGB whatever the file holds; channels receives the
    // file's own count and is not used.
    unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (rgb == nullptr) {
        return {};
    }
    Pixels out(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = rgbPixel(rgb + i * 3);
    }
    // The buffer belongs to stb_image and has to be released with its own call, after the pixels
    // have been copied out.
    stbi_image_free(rgb);
    return out;
}

// ImageMagick's raw RGB output of a picture of known size.
Pixels magickDecode(const fs::path& path, int width, int height) {
    // The raw output lands beside the picture, with .rgb added to its full name, so the picture's
    // folder must be writable.
    const fs::path raw = path.string() + ".rgb";
    // The quotes keep a path with spaces in one piece. The rgb: prefix selects output without a
    // header, and a depth of 8 gives three bytes per pixel.
    if (!run("convert '" + path.string() + "' -depth 8 'rgb:" + raw.string() + "'")) {
        return {};
    }
    const std::vector<std::uint8_t> bytes = readBytes(raw);
    // Raw output carries no size of its own, so the byte count is the one check on the dimensions:
    // 64 x 48 needs 9216 bytes. A file with several frames would give more and is refused too.
    if (bytes.size() != static_cast<std::size_t>(width) * height * 3) {
        return {};
    }
    Pixels out(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = rgbPixel(bytes.data() + i * 3);
    }
    return out;
}

// Looks each index up in the palette, so that indexed pictures can be compared by colour. The
// order of palette entries may then differ between decoders without a mismatch.
Pixels expand(const IndexedPicture& picture) {
    Pixels out(picture.pixelCount());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = picture.palette[picture.pixels[i]];
    }
    return out;
}

// An empty result means the decode failed, and width and height are then left as they were. The
// GIF and BMP wrappers below keep the same rule, which lets one function pointer type serve all
// three.
Pixels ourPcx(const fs::path& path, int& width, int& height) {
    IndexedPicture picture;
    if (!decodePcx(readBytes(path), picture)) {
        return {};
    }
    width = picture.width;
    height = picture.height;
    return expand(picture);
}

Pixels ourGif(const fs::path& path, int& width, int& height) {
    IndexedPicture picture;
    if (!decodeGif(readBytes(path), picture)) {
        return {};
    }
    width = picture.width;
    height = picture.height;
    return expand(picture);
}

// BMP pictures arrive as true colour, so there is no palette step; the pixels are copied out
// before the picture that owns them goes away.
Pixels ourBmp(const fs::path& path, int& width, int& height) {
    TrueColourPicture picture;
    if (decodeBmp(readBytes(path), picture) != BmpStatus::ok) {
        return {};
    }
    width = picture.width;
    height = picture.height;
    return Pixels(picture.pixels.get(), picture.pixels.get() + picture.pixelCount());
}

enum class Reference { stb, magick };
using Decoder = Pixels (*)(const fs::path&, int&, int&);

// Our decode of `path` equals the reference decoder's, pixel for pixel.
void expectSamePixels(const fs::path& path, Decoder ours, Reference reference) {
    int width = 0;
    int height = 0;
    const Pixels mine = ours(path, width, height);
    // ASSERT leaves only this helper, not the calling test, so a caller's loop goes on to its next
    // file after a failure here.
    ASSERT_FALSE(mine.empty()) << path << " did not decode";
    // stb_image overwrites these with the size it read itself. ImageMagick's raw output has no
    // size to report, so for it they stay equal to ours and the byte count in magickDecode does
    // the checking.
    int refWidth = width;
    int refHeight = height;
    const Pixels expected = reference == Reference::stb ? stbDecode(path, refWidth, refHeight)
                                                        : magickDecode(path, width, height);
    ASSERT_FALSE(expected.empty()) << path << ": no reference decode";
    ASSERT_EQ(refWidth, width) << path;
    ASSERT_EQ(refHeight, height) << path;
    std::size_t wrong = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        // The counter is raised only on a mismatch, and its old value of 0 picks out the first
        // one. The message can then give one position instead of a line for every wrong pixel.
        if (mine[i] != expected[i] && wrong++ == 0) {
            first = i;
        }
    }
    EXPECT_EQ(wrong, 0u) << path << ": first difference at pixel " << first << " (x "
                         << first % width << ", y " << first / width << ")";
}

// Gives nothing when either the shared data or its images folder is absent, and the tests that
// need it skip.
std::optional<fs::path> sharedImages() {
    const auto root = test::sharedTestData();
    if (!root || !fs::is_directory(*root / "images")) {
        return std::nullopt;
    }
    return *root / "images";
}

TEST(RealEncoders, ImageMagickPcxGifAndBmp) {
    if (!haveTool("convert")) {
        GTEST_SKIP() << "ImageMagick convert not installed";
    }
    ScopedWorkDir dir;
    writeSourcePpm("src.ppm");
    struct Case {
        const char* file;
        const char* options;
        Decoder ours;
        Reference reference;
    };
    // An options string may end in a format prefix such as BMP3:, which the loop moves onto the
    // output name. PCX and run-length BMP go to ImageMagick because stb_image reads neither.
    const Case cases[] = {
        {"pic.pcx", "-type Palette", ourPcx, Reference::magick},
        {"pic87.gif", "-type Palette gif87:", ourGif, Reference::stb},
        {"pic89.gif", "-type Palette", ourGif, Reference::stb},
        {"pic1.bmp", "-monochrome -compress none BMP3:", ourBmp, Reference::stb},
        {"pic4.bmp", "-colors 16 -type Palette -compress none BMP3:", ourBmp, Reference::stb},
        {"pic8.bmp", "-type Palette -compress none BMP3:", ourBmp, Reference::stb},
        {"pic24.bmp", "-type TrueColor -compress none BMP3:", ourBmp, Reference::stb},
        {"rle8.bmp", "-type Palette -compress RLE BMP3:", ourBmp, Reference::magick},
        {"rle8few.bmp", "-colors 16 -compress RLE BMP3:", ourBmp, Reference::magick},
    };
    for (const Case& c : cases) {
        std::string options = c.options;
        std::string target = c.file;
        // Despite its name, colon holds the position of the last space. "-type Palette gif87:" is
        // split there into the options "-type Palette" and the target "gif87:pic87.gif". Without a
        // trailing colon nothing is split, and the file extension decides the format.
        const std::size_t colon = options.rfind(' ');
        if (options.back() == ':') {
            target = options.substr(colon + 1) + target;
            options = options.substr(0, colon);
        }
        ASSERT_TRUE(run("convert src.ppm " + options + " " + target)) << c.file;
        expectSamePixels(c.file, c.ours, c.reference);
    }
}

TEST(RealEncoders, InterlacedGifAndSmallColourTables) {
    if (!haveTool("convert")) {
        GTEST_SKIP() << "ImageMagick convert not installed";
    }
    ScopedWorkDir dir;
    writeSourcePpm("src.ppm");
    ASSERT_TRUE(run("convert src.ppm -type Palette -interlace GIF inter.gif"));
    // 13 bytes are the GIF signature and screen descriptor alone, so a usable file must be longer.
    ASSERT_TRUE(readBytes("inter.gif").size() > 13);
    expectSamePixels("inter.gif", ourGif, Reference::stb);
    // Tables of 2, 16 and 128 entries, as the screen descriptor's flags say.
    for (const int colours : {2, 16, 128}) {
        const std::string name = "c" + std::to_string(colours) + ".gif";
        ASSERT_TRUE(run("convert src.ppm -colors " + std::to_string(colours) + " " + name));
        const std::vector<std::uint8_t> file = readBytes(name);
        ASSERT_GT(file.size(), 13u);
        // The low three bits n of byte 10 stand for a table of 2 << n entries: 0 gives 2, 3 gives
        // 16 and 6 gives 128. This proves that the encoder really wrote the small table the case
        // is meant to cover.
        EXPECT_EQ(2 << (file[10] & 7), colours) << name;
        expectSamePixels(name, ourGif, Reference::stb);
    }
}

TEST(RealEncoders, GifbuildLocalColourTable) {
    if (!haveTool("convert") || !haveTool("gifbuild")) {
        GTEST_SKIP() << "convert or gifbuild not installed";
    }
    ScopedWorkDir dir;
    writeSourcePpm("src.ppm");
    ASSERT_TRUE(run("convert src.ppm -type Palette global.gif"));
    // Move the global table into the image as a local one.
    ASSERT_TRUE(
        run("gifbuild -d global.gif | awk '/^screen map/ {skip=1; next} "
            "skip && /^end/ {skip=0; next} skip {map = map $0 \"\\n\"; next} "
            "/^image top/ {print; print \"image map\"; printf \"%s\", map; print \"end\"; next} "
            "{print}' > local.txt && gifbuild local.txt > local.gif"));
    expectSamePixels("local.gif", ourGif, Reference::stb);
}

TEST(RealEncoders, CjpegFilesMatchTurboJpeg) {
    if (!haveTool("cjpeg") || !haveTool("convert")) {
        GTEST_SKIP() << "cjpeg or convert not installed";
    }
    ScopedWorkDir dir;
    writeSourcePpm("src.ppm");
    // With 2x2 sampling a JPEG block unit is 16 pixels wide, and 37 = 2 * 16 + 5 leaves the last
    // unit partly outside the picture. +repage drops the offset that the crop would otherwise
    // keep.
    ASSERT_TRUE(run("convert src.ppm -crop 37x48+0+0 +repage odd.ppm"));
    struct Case {
        const char* file;
        const char* command;
    };
    const Case cases[] = {
        {"base.jpg", "cjpeg -quality 80 src.ppm > base.jpg"},
        {"prog.jpg", "cjpeg -progressive src.ppm > prog.jpg"},
        {"grey.jpg", "cjpeg -grayscale src.ppm > grey.jpg"},
        {"odd.jpg", "cjpeg -sample 2x2 odd.ppm > odd.jpg"},
        {"cmyk.jpg", "convert src.ppm -colorspace CMYK cmyk.jpg"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run(c.command)) << c.command;
        const std::vector<std::uint8_t> jpeg = readBytes(c.file);
        // The calls build on each other: the header first, then decode, then convertRows into a
        // buffer sized from the decoder's width and height. A new decoder for each file keeps
        // state from carrying over.
        JpegDecoder decoder;
        ASSERT_TRUE(decoder.readHeader(jpeg)) << c.file;
        ASSERT_TRUE(decoder.decode()) << c.file;
        const int width = decoder.width();
        const int height = decoder.height();
        Pixels mine(static_cast<std::size_t>(width) * height);
        decoder.convertRows(mine.data());

        // TurboJPEG's own decode: straight to 0x00RRGGBB for colour and grey;
        // for CMYK, its ink values through the inverted-ink rule.
        tjhandle handle = tjInitDecompress();
        const bool cmyk = decoder.channels() == 4;
        // Both output formats below take four bytes per pixel, so one buffer size fits either.
        std::vector<std::uint8_t> raw(mine.size() * 4);
        // A pitch of 0 tells TurboJPEG that rows are packed without padding, which the indexing by
        // i * 4 relies on.
        ASSERT_EQ(tjDecompress2(handle, jpeg.data(), jpeg.size(), raw.data(), width, 0, height,
                                cmyk ? TJPF_CMYK : TJPF_BGRX, 0),
                  0);
        tjDestroy(handle);
        for (std::size_t i = 0; i < mine.size(); ++i) {
            const std::uint8_t* p = raw.data() + i * 4;
            std::uint32_t expected;
            if (cmyk) {
                // Ink values are inverted, so 255 means no ink and each channel is scaled by the
                // black value. Adding 127 rounds to the nearest: 200 with black 128 gives (25600 +
                // 127) / 255 = 100.
                auto ink = [&](int c) { return (p[c] * p[3] + 127u) / 255u; };
                expected = (ink(0) << 16) | (ink(1) << 8) | ink(2);
            } else {
                // BGRX stores blue first, so red comes from byte 2; the fourth byte is filler and
                // is ignored.
                expected = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            }
            ASSERT_EQ(mine[i], expected) << c.file << " pixel " << i;
        }
    }
}

TEST(RealEncoders, SharedPublicFiles) {
    const auto images = sharedImages();
    if (!images) {
        GTEST_SKIP() << "shared test data not present";
    }
    // Lossless files against stb_image.
    for (const char* name :
         {"pal1.bmp", "ltris_f_tiny_black.bmp", "ltris_back4.bmp", "ltris_back0.bmp",
          "ltris_balloon_peek.bmp", "sdlimage_sample24.bmp"}) {
        expectSamePixels(*images / name, ourBmp, Reference::stb);
    }
    expectSamePixels(*images / "video-001.gif", ourGif, Reference::stb);
    // The stb_image comparisons above need no outside program; these files do, and without convert
    // they are left out while the test still passes.
    if (haveTool("convert")) {
        for (const char* name : {"pal4rle.bmp", "pal8rle.bmp"}) {
            expectSamePixels(*images / name, ourBmp, Reference::magick);
        }
        for (const char* name : {"right_options_panel.pcx", "jumpnbump_level.pcx"}) {
            expectSamePixels(*images / name, ourPcx, Reference::magick);
        }
    }
}

TEST(RealEncoders, SharedGifs) {
    const auto images = sharedImages();
    if (!images) {
        GTEST_SKIP() << "shared test data not present";
    }
    // An interlaced file gives the same picture as its plain twin.
    int width = 0;
    int height = 0;
    const Pixels interlaced = ourGif(*images / "video-001.interlaced.gif", width, height);
    // This overwrites the width and height set by our decode, so the comparison rests on the pixel
    // count and values alone.
    const Pixels truth = stbDecode(*images / "video-001.gif", width, height);
    ASSERT_FALSE(interlaced.empty());
    EXPECT_EQ(interlaced, truth);

    // A 16 x 16 first image on a 32 x 32 screen: its 256 indices fill the
    // buffer from the start, the rest is index 0 of its local table.
    IndexedPicture picture;
    ASSERT_TRUE(decodeGif(readBytes(*images / "high-color.gif"), picture));
    const Pixels frame = stbDecode(*images / "high-color.gif", width, height);
    for (int k = 0; k < 32 * 32; ++k) {
        const std::uint32_t ours = picture.palette[picture.pixels[k]];
        // Our indices are packed 16 to a row, while stb_image's frame has rows of 32. So k = 17 is
        // row 1, column 1 and is compared with frame[33]; the last one, k = 255, meets frame[495].
        ASSERT_EQ(ours, k < 256 ? frame[(k / 16) * 32 + k % 16] : picture.palette[0]) << k;
    }

    // Small global tables are read with their own size: every pixel that
    // stb_image does not make transparent is the same.
    for (const char* name : {"aero.gif", "sdlimage_palette87a.gif"}) {
        const fs::path path = *images / name;
        const Pixels mine = ourGif(path, width, height);
        int channels = 0;
        // Four channels are requested here because the alpha byte tells which pixels to leave out.
        unsigned char* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(rgba, nullptr) << name;
        // Also catches a failed decode of ours, which would give an empty vector.
        ASSERT_EQ(mine.size(), static_cast<std::size_t>(width) * height) << name;
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            // The condition adds 1 for a pixel that is opaque in stb_image's result and has a
            // different colour in ours.
            wrong += rgba[i * 4 + 3] != 0 && mine[i] != rgbPixel(rgba + i * 4);
        }
        stbi_image_free(rgba);
        EXPECT_EQ(wrong, 0u) << name;
    }
}

}  // namespace
}  // namespace halvane
