/*
 * Pictures are built in memory with known contents, written to a scratch directory, loaded by name
 * and compared with the values that built them. The PCX and GIF builders share the palette formula
 * of paletteEntry, so a test can work out the expected colour of a pixel from its index alone.
 * Failing loads go through expectFailure, which checks both the raised message and the dashed
 * block in the log file. The log and the archive setting are shared by the whole process, so the
 * fixture opens and closes the one and clears the other around each test.
 */
#include "resources/ImageLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <turbojpeg.h>

#include <functional>
#include <vector>

#include "PcxWriter.h"
#include "PictureBytes.h"
#include "TestLayerManager.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "base/LogStream.h"
#include "io/DataFile.h"

namespace halvane {
namespace {

using test::PictureBytes;
using test::readFile;
using test::ScopedWorkDir;
using test::writeFile;
using ::testing::HasSubstr;

const std::string kDashes(60, '-');

// Red is the index, green its complement and blue a constant, so the 256 entries all differ and a
// swap of red and green shows up in every one. Index 0x12 gives green 0xED and thus 0x12ED40.
std::uint32_t paletteEntry(int i) {
    return (static_cast<std::uint32_t>(i) << 16) | (static_cast<std::uint32_t>(i ^ 0xFF) << 8) |
           0x40;
}

// A PCX of the given indices and the palette of paletteEntry.
std::string makePcx(int width, int height, const std::vector<std::uint8_t>& indices) {
    // The palette gets its 256 entries here because the loop below assigns by index and does not
    // append.
    pcx::IndexedPicture picture{width, height, indices, std::vector<std::uint32_t>(256)};
    for (int i = 0; i < 256; ++i) {
        picture.palette[i] = paletteEntry(i);
    }
    const std::vector<std::uint8_t> bytes = pcx::encodePcx(picture, pcx::LineLength::width);
    return std::string(bytes.begin(), bytes.end());
}

// Screen and image sizes are separate so that a test can store an image smaller than its screen
// and see what fills the rest.
std::string makeGif(int screenW, int screenH, int imageW, int imageH,
                    const std::vector<std::uint8_t>& indices) {
    const auto bytes =
        test::uncompressedGif(screenW, screenH, imageW, imageH, indices, paletteEntry);
    return std::string(bytes.begin(), bytes.end());
}

// A 24-bit BMP whose pixel (x, y) is 0x00RRGGBB = (x, y, x + y).
std::string makeBmp24(int width, int height, const char* type = "BM", int bits = 24) {
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes (9 + 3) &
    // ~3 = 12. The result stays that of 24-bit pixels whatever `bits` says, so a test that changes
    // `bits` alters only the header field.
    const int rowBytes = (width * 3 + 3) & ~3;
    PictureBytes b;
    // After the type come the file size, a reserved zero, the offset of the pixels (14 bytes of
    // file header plus 40 of info header) and the size of the info header.
    b.text(type).u32(static_cast<std::uint32_t>(54 + rowBytes * height)).u32(0).u32(54).u32(40);
    b.u32(static_cast<std::uint32_t>(width))
        .u32(static_cast<std::uint32_t>(height))
        .u16(1)
        .u16(bits);
    // With a two-letter type 30 bytes are written so far, so 24 zeros complete the 54-byte header.
    // The zero in the compression field means plain uncompressed pixels.
    b.repeat(0, 54 - b.size());
    for (int row = 0; row < height; ++row) {
        // A positive height in the header means that the bottom row is stored first: with height 2
        // the first stored row is y = 1.
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            // BMP stores each pixel as blue, green, red, hence the reversed order.
            b.u8(x + y).u8(y).u8(x);
        }
        b.repeat(0, static_cast<std::size_t>(rowBytes - width * 3));
    }
    return b.str();
}

// The samples form a ramp that wraps at 256. Compression at quality 90 is lossy, so a test can
// rely on the size of the picture but not on exact colours.
std::string makeJpeg(int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = static_cast<std::uint8_t>(i * 7 / 5);
    }
    tjhandle handle = tjInitCompress();
    // Starting from a null buffer, tjCompress2 allocates the output itself. The buffer therefore
    // has to go back through tjFree, and only after the bytes were copied into the string.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 90, 0);
    std::string out(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

// A layer manager for the test window and a fresh working directory with an
// open, empty log.
class ImageLoaderTest : public ::testing::Test {
protected:
    // The fixture's members are constructed before SetUp runs, so the log file is created inside
    // the directory of dir_.
    void SetUp() override {
        logstream::instance().reset();
        logstream::instance().open();
    }
    // This runs before the members are destroyed, so the log is closed while its directory still
    // exists. The archive setting is static and would otherwise carry over into the next test.
    void TearDown() override {
        logstream::instance().close();
        DataFile::clearArchive();
    }
    // Reads the whole file again at each call, so the text grows with every failure logged during
    // one test.
    static std::string log() { return readFile(logstream::kFileName); }
    static std::string block(const std::string& line) {
        return kDashes + "\n" + line + "\n" + kDashes + "\n";
    }

    // Runs `load`, expects `error` with `raised` and the log block `logged`.
    void expectFailure(const std::function<void()>& load, const std::string& raised,
                       const std::string& logged) {
        try {
            load();
            // Records the failure without leaving the function, so the log is still checked. An
            // exception of another type is not caught here and fails the test by itself.
            ADD_FAILURE() << "no error for " << raised;
        } catch (const error& e) {
            EXPECT_EQ(e.message(), raised);
        }
        // A substring match is needed because one test can log several blocks before this one.
        EXPECT_THAT(log(), HasSubstr(block(logged)));
    }

    test::TestLayerManager layers_;
    ScopedWorkDir dir_;
};

// The first dot counts, not the last: my.pic.pcx has the extension pic.pcx, which no loader knows.
// The comparison also respects case, so PCX and Pcx are refused.
TEST_F(ImageLoaderTest, ExtensionIsTheTextAfterTheFirstDot) {
    EXPECT_EQ(ImageLoader::extension("pic.pcx"), "pcx");
    EXPECT_EQ(ImageLoader::extension("my.pic.pcx"), "pic.pcx");
    EXPECT_EQ(ImageLoader::extension("dir/none"), "");

    const std::vector<std::uint8_t> indices(4, 3);
    // All five files hold valid PCX data, so the refusals below depend on the name alone.
    for (const char* name : {"pic.pcx", "PIC.PCX", "my.pic.pcx", "pic.Pcx", "pic"}) {
        writeFile(name, makePcx(2, 2, indices));
    }
    EXPECT_EQ(ImageLoader::LoadLayer32bpp("pic.pcx")->width, 2);
    for (const char* name : {"PIC.PCX", "my.pic.pcx", "pic.Pcx", "pic"}) {
        expectFailure([&] { ImageLoader::LoadLayer32bpp(name); },
                      "ImageLoader::LoadLayer32bpp : unknow file extention",
                      std::string("ImageLoader::LoadLayer32bpp : unknow file extention :") + name);
    }
    // The 8-bit and palette requests read neither BMP nor JPEG.
    expectFailure([] { ImageLoader::LoadLayer8bpp("a.bmp"); },
                  "ImageLoader::LoadLayer8bpp : unknow file extention",
                  "ImageLoader::LoadLayer8bpp : unknow file extention :a.bmp");
    expectFailure([] { ImageLoader::LoadPalette("a.jpg"); },
                  "ImageLoader::LoadPalette : unknow file extention",
                  "ImageLoader::LoadPalette : unknow file extention :a.jpg");
    expectFailure([] { ImageLoader::LoadLayerRle("a.gif"); },
                  "ImageLoader::LoadLayerRle : we support only pcx files!",
                  "ImageLoader::LoadLayeRle : we support only pcx files! :a.gif");
}

TEST_F(ImageLoaderTest, PcxToEveryKindOfResult) {
    std::vector<std::uint8_t> indices(320 * 200);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The indices stay below 0xC0, where PCX starts to mark run lengths. The term i / 320 and
        // the factor 31 make the rows differ: row 0 starts with 0 and row 1 with (9920 + 1) % 192
        // = 129, so a wrong row stride is noticed.
        indices[i] = static_cast<std::uint8_t>((i * 31 + i / 320) % 0xC0);
    }
    writeFile("pic.pcx", makePcx(320, 200, indices));

    const auto layer = ImageLoader::LoadLayer32bpp("pic.pcx");
    ASSERT_EQ(layer->width, 320);
    ASSERT_EQ(layer->height, 200);
    // The first, second and last rows are sampled at both edges and inside; the 8-bit result
    // further down is compared in full.
    for (int y : {0, 1, 199}) {
        for (int x : {0, 7, 319}) {
            EXPECT_EQ(layer->pixels32()[y * 320 + x], paletteEntry(indices[y * 320 + x]));
        }
    }
    const auto layer8 = ImageLoader::LoadLayer8bpp("pic.pcx");
    EXPECT_EQ(std::vector<std::uint8_t>(layer8->pixels8(), layer8->pixels8() + indices.size()),
              indices);
    const auto palette = ImageLoader::LoadPalette("pic.pcx");
    EXPECT_EQ(palette->entries[0x12], 0x12ED40u);

    // A picture of the single index 1 yields no run bytes at all, yet the layer must keep its
    // size.
    writeFile("small.pcx", makePcx(64, 32, std::vector<std::uint8_t>(64 * 32, 1)));
    const auto rle = ImageLoader::LoadLayerRle("small.pcx");
    EXPECT_EQ(rle->width, 64);
    EXPECT_EQ(rle->height, 32);
    EXPECT_EQ(rle->byteCount(), 0);
}

TEST_F(ImageLoaderTest, PcxFailures) {
    std::string bad = makePcx(2, 2, std::vector<std::uint8_t>(4, 1));
    // Byte 3 of a PCX header holds the bits per pixel. Changing it alone gives a file that is
    // present and complete but refused.
    bad[3] = 4;
    writeFile("bad.pcx", bad);
    expectFailure([] { ImageLoader::LoadLayer32bpp("bad.pcx"); }, "loadPcx error",
                  "loadPcx error, the file was : bad.pcx");
    expectFailure([] { ImageLoader::LoadLayer8bpp("missing.pcx"); }, "loadPcx error",
                  "loadPcx error, the file was : missing.pcx");
    expectFailure([] { ImageLoader::LoadLayerRle("bad.pcx"); }, "loadPcx error",
                  "loadPcx error, the file was : bad.pcx");
    // The palette request has its own message, while the three layer requests share one, whether
    // the file is missing or malformed.
    expectFailure([] { ImageLoader::LoadPalette("bad.pcx"); }, "loadPalettePcx error",
                  "loadPalettePcx error, the file was : bad.pcx");
}

TEST_F(ImageLoaderTest, GifResultsAndFailures) {
    // A 2 x 2 image on a 4 x 2 screen: the indices run on from the start.
    writeFile("pic.gif", makeGif(4, 2, 2, 2, {5, 6, 7, 8}));
    const auto layer8 = ImageLoader::LoadLayer8bpp("pic.gif");
    ASSERT_EQ(layer8->width, 4);
    // The four indices fill the buffer in one run and index 0 fills the rest. Placed by rows, the
    // image would give 5, 6, 0, 0, 7, 8, 0, 0 instead.
    EXPECT_EQ(std::vector<std::uint8_t>(layer8->pixels8(), layer8->pixels8() + 8),
              (std::vector<std::uint8_t>{5, 6, 7, 8, 0, 0, 0, 0}));
    const auto layer = ImageLoader::LoadLayer32bpp("pic.gif");
    EXPECT_EQ(layer->pixels32()[2], paletteEntry(7));
    // Pixel 7 lies outside the image data, so it gets the colour of index 0, which is 0x00FF40 and
    // not black.
    EXPECT_EQ(layer->pixels32()[7], paletteEntry(0));
    EXPECT_EQ(ImageLoader::LoadPalette("pic.gif")->entries[200], paletteEntry(200));

    writeFile("notgif.gif", "GIX89a0123456789");
    // Signature and screen fine, but a trailer before any image.
    writeFile("noimage.gif", std::string("GIF89a\x04\x00\x01\x00\x00\x00\x00\x3B", 14));
    // The spoiled signature stops the load while the size is read, so the log names get_size. A
    // file that gets past that step and then fails is logged under read_gif.
    expectFailure([] { ImageLoader::LoadLayer32bpp("notgif.gif"); }, "loadGif error",
                  "loadGif error in get_size, the file was : notgif.gif");
    // This file was written with an explicit length of 14, since a plain C string would end at its
    // first zero byte.
    expectFailure([] { ImageLoader::LoadLayer8bpp("noimage.gif"); }, "loadGif error",
                  "loadGif error in read_gif, the file was : noimage.gif");
    expectFailure([] { ImageLoader::LoadPalette("missing.gif"); }, "loadPaletteGif error",
                  "loadPaletteGif error in get_size, the file was : missing.gif");
    // The raised text belongs to the palette request, but the logged text of the read_gif step is
    // the same as for layers.
    expectFailure([] { ImageLoader::LoadPalette("noimage.gif"); }, "loadPaletteGif error",
                  "loadGif error in read_gif, the file was : noimage.gif");
}

TEST_F(ImageLoaderTest, BmpPixelsAndStandardOutputTexts) {
    writeFile("pic.bmp", makeBmp24(3, 2));
    const auto layer = ImageLoader::LoadLayer32bpp("pic.bmp");
    ASSERT_EQ(layer->width, 3);
    EXPECT_EQ(layer->pixels32()[0], 0x000000u);
    // Pixel 5 is x = 2, y = 1, so red 2, green 1 and blue 3. It sits in the row stored first,
    // which proves that the loader turns the rows over.
    EXPECT_EQ(layer->pixels32()[5], 0x020103u);

    writeFile("type.bmp", makeBmp24(3, 2, "XY"));
    writeFile("bits.bmp", makeBmp24(3, 2, "BM", 16));
    // `out` is the exact text that the BMP loader prints to standard output, in addition to the
    // error and the log block.
    struct Case {
        const char* name;
        std::string out;
    };
    const Case cases[] = {
        {"missing.bmp", "\n\nError : Couldn't open source file :\n\nmissing.bmp\n\n"},
        {"type.bmp", "\n\nError : Unsupported file format.\n\nFile : type.bmp\n\n"},
        {"bits.bmp", "\nError : Unsupported biBitCount.\n\n"},
    };
    // Capturing starts and ends within each round, so the text of one case cannot run into the
    // next.
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        expectFailure([&] { ImageLoader::LoadLayer32bpp(c.name); }, "loadBmp error",
                      std::string("loadBmp error, the file was : ") + c.name);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.out);
    }
}

TEST_F(ImageLoaderTest, JpegPixelsAndFailures) {
    // Neither side is a multiple of the 8-pixel JPEG block (101 = 12 * 8 + 5, 9 = 8 + 1), so the
    // loader has to handle partly used blocks at the right and the bottom.
    const std::string jpeg = makeJpeg(101, 9);
    writeFile("pic.jpg", jpeg);
    const auto layer = ImageLoader::LoadLayer32bpp("pic.jpg");
    ASSERT_EQ(layer->width, 101);
    ASSERT_EQ(layer->height, 9);
    // Only the top byte is compared, which must be zero in every pixel; the colours themselves
    // went through lossy compression.
    for (int i = 0; i < 101 * 9; ++i) {
        ASSERT_EQ(layer->pixels32()[i] >> 24, 0u) << i;
    }

    // Stray bytes between header segments: the picture loads and the log
    // names the file and the library's warning.
    std::string stray = jpeg;
    // FF DB marks a quantization table. Two bytes in front of it belong to no segment, so the
    // library skips them and reports 2 extraneous bytes.
    stray.insert(stray.find("\xFF\xDB"), "\x12\x34");
    writeFile("stray.jpg", stray);
    EXPECT_EQ(ImageLoader::LoadLayer32bpp("stray.jpg")->width, 101);
    EXPECT_NE(log().find("loadJpg : stray.jpg : Corrupt JPEG data: 2 extraneous bytes"),
              std::string::npos)
        << log();

    writeFile("garbage.jpg", "not a jpeg at all");
    // Two thirds of the file still contain the complete header, so this load fails at the image
    // data, a later step than for the garbage file.
    writeFile("cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3));
    expectFailure([] { ImageLoader::LoadLayer32bpp("garbage.jpg"); }, "loadJpg error",
                  "Cannot read JPEG file header from garbage.jpg");
    expectFailure([] { ImageLoader::LoadLayer32bpp("missing.jpg"); }, "loadJpg error",
                  "Cannot read JPEG file header from missing.jpg");
    expectFailure([] { ImageLoader::LoadLayer32bpp("cut.jpg"); }, "loadJpg error",
                  "Cannot read image data from cut.jpg");
}

TEST_F(ImageLoaderTest, ReadsPicturesFromTheArchive) {
    zipFile zip = zipOpen("demo.zip", APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    const std::string pcx = makePcx(2, 1, {4, 5});
    zipOpenNewFileInZip(zip, "pics/pic.pcx", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, pcx.data(), static_cast<unsigned>(pcx.size()));
    zipCloseFileInZip(zip);
    // The directory of a zip file is written on closing, so this has to come before the archive is
    // opened for reading.
    zipClose(zip, nullptr);
    DataFile::setArchive("demo.zip");
    // The entry is stored as pics/pic.pcx and is found although the case differs. The extension
    // stays in lower case because the loader compares it exactly.
    const auto layer = ImageLoader::LoadLayer32bpp("PICS/PIC.pcx");
    EXPECT_EQ(layer->pixels32()[1], paletteEntry(5));
}

}  // namespace
}  // namespace halvane
