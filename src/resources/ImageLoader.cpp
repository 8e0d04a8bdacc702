/*
 * Loads picture files into layers or palettes, choosing the decoder by the file extension. A file
 * is read whole into memory through DataFile and then decoded; PCX and GIF give palette indices,
 * while BMP and JPEG give true colour and are accepted for 32-bit layers only. Failures do not
 * return null: they are logged and then thrown as error, usually with a note for whoever named the
 * file.
 */
#include "resources/ImageLoader.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/LogStream.h"
#include "io/BmpDecoder.h"
#include "io/DataFile.h"
#include "io/DecodedPicture.h"
#include "io/GifDecoder.h"
#include "io/JpegDecoder.h"
#include "io/PcxDecoder.h"

namespace halvane {
namespace {

enum class Format { pcx, gif, bmp, jpg, unknown };

// Render mode of a plain copy.
constexpr int kCopyMode = 32;

// The comparison is exact, so "PCX" in capitals is unknown, and so is a name with an earlier dot:
// "a.b.pcx" has the extension "b.pcx".
Format formatOf(const std::string& name) {
    const std::string ext = ImageLoader::extension(name);
    if (ext == "pcx") {
        return Format::pcx;
    }
    if (ext == "gif") {
        return Format::gif;
    }
    if (ext == "bmp") {
        return Format::bmp;
    }
    if (ext == "jpg") {
        return Format::jpg;
    }
    return Format::unknown;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which plain char can hold for non-ASCII bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// For a file that is not on disk: the name it has in another case, if any.
std::string missingFileHint(const std::string& name) {
    std::error_code failure;
    // An empty result means there is nothing to say about the name: either files come from the
    // archive, or the file exists and the failure has another cause.
    if (DataFile::archiveMode() || std::filesystem::exists(name, failure)) {
        return "";
    }
    const std::filesystem::path path(name);
    // A bare file name has no parent path, so the current directory is searched.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    const std::string wanted = lowerCase(path.filename().string());
    // With the error code given, a directory that cannot be opened yields an empty range instead
    // of an exception, and the plain "not found" text is returned.
    for (const auto& entry : std::filesystem::directory_iterator(dir, failure)) {
        // The exact name is already known not to exist, so a match here differs in case.
        if (lowerCase(entry.path().filename().string()) == wanted) {
            return name + " not found; did you mean " + entry.path().filename().string() + "?";
        }
    }
    return name + " not found";
}

// Logs `logged` and the name as an error block, then raises `raised`, with a
// hint for the author when there is one (a missing file, or `note`).
[[noreturn]] void fail(const char* logged, const std::string& name, const char* raised,
                       const std::string& note = "") {
    // Logged before the throw, so the log has the file name even if the exception is caught and
    // dropped. As the function never returns, callers need no return value after it.
    logErrorBlock(logged, name);
    error e(raised);
    // A note from the caller takes precedence; the disk is searched only when there is none.
    const std::string hint = note.empty() ? missingFileHint(name) : note;
    if (!hint.empty()) {
        e.addNote(hint);
    }
    throw e;
}

std::string extensionsNote(const char* type, const char* extensions) {
    return std::string(type) + " reads the extensions " + extensions +
           " (lower case, after the first dot of the name)";
}

// The whole file in memory, read through DataFile so the archive works too.
// False when it cannot be opened or claims more than a picture file may hold.
bool readWholeFile(const std::string& name, std::vector<std::uint8_t>& bytes) {
    DataFile file;
    if (!file.open(name)) {
        return false;
    }
    const long size = file.size();
    // Checked before the buffer is sized, so a wrong or huge size cannot cause a large allocation.
    if (size < 0 || size > kMaxPictureFileBytes) {
        file.close();
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and still counts as success; the decoder then has to reject the
    // empty buffer.
    const std::size_t got = size > 0 ? file.read(bytes.data(), 1, bytes.size()) : 0;
    // Shrinks to what was really read, so a short read leaves no zero padding for the decoder to
    // take as file data.
    bytes.resize(got);
    file.close();
    return true;
}

// Reads and decodes a PCX; on failure logs `logged` with the name and raises `raised`.
IndexedPicture decodePcxFile(const std::string& name, const char* logged, const char* raised) {
    std::vector<std::uint8_t> bytes;
    IndexedPicture picture;
    if (!readWholeFile(name, bytes)) {
        fail(logged, name, raised);
    }
    if (!decodePcx(bytes, picture)) {
        constexpr std::size_t kPlaneCount = 65;
        // The byte at offset 65 of a PCX header is the number of colour planes; the size test
        // comes first so that a shorter file is not read past its end. A value of 3 is reported as
        // 8 * 3 = 24-bit.
        const bool trueColour = bytes.size() > kPlaneCount && bytes[kPlaneCount] > 1;
        fail(logged, name, raised,
             trueColour ? name + " is a " + std::to_string(8 * bytes[kPlaneCount]) +
                              "-bit PCX; only 8-bit PCX (one plane, 256-colour palette) is read"
                        : "");
    }
    return picture;
}

IndexedPicture decodeGifFile(const std::string& name, const char* sizeLogged, const char* raised) {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    // The size is read only to tell a bad header from bad image data, which are logged with
    // different texts; the decoded picture carries its own size.
    if (!readWholeFile(name, bytes) || !gifSize(bytes, width, height)) {
        fail(sizeLogged, name, raised);
    }
    IndexedPicture picture;
    if (!decodeGif(bytes, picture)) {
        // This log text is the same for pictures and palettes; only the raised text comes from the
        // caller.
        fail("loadGif error in read_gif, the file was : ", name, raised);
    }
    return picture;
}

Palette toPalette(const IndexedPicture& picture) {
    Palette palette;
    for (int i = 0; i < Palette::kSize; ++i) {
        palette.entries[i] = picture.palette[i];
    }
    return palette;
}

std::unique_ptr<Layer32bpp> expandIndexed(const IndexedPicture& picture) {
    auto layer = std::make_unique<Layer32bpp>(picture.width, picture.height);
    // The indices are turned into 32-bit colours here, so the palette is not needed once the layer
    // is built.
    layer->expandPalette(picture.pixels.get(), toPalette(picture),
                         static_cast<int>(picture.pixelCount()));
    return layer;
}

std::unique_ptr<Layer32bpp> loadBmp(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(name, bytes)) {
        std::printf("\n\nError : Couldn't open source file :");
        std::printf("\n\n%s\n\n", name.c_str());
        // Flushed so that the text is out before the exception leaves the function.
        std::fflush(stdout);
        fail("loadBmp error, the file was : ", name, "loadBmp error");
    }
    TrueColourPicture picture;
    // The failing cases need no break, because fail does not return. Each one raises the same
    // error; the printed text tells the causes apart, and badFile prints nothing.
    switch (decodeBmp(bytes, picture)) {
        case BmpStatus::ok:
            break;
        case BmpStatus::unsupportedFormat:
            std::printf("\n\nError : Unsupported file format.");
            std::printf("\n\nFile : %s\n\n", name.c_str());
            std::fflush(stdout);
            fail("loadBmp error, the file was : ", name, "loadBmp error");
        case BmpStatus::unsupportedBitCount:
            std::printf("\nError : Unsupported biBitCount.\n\n");
            std::fflush(stdout);
            fail("loadBmp error, the file was : ", name, "loadBmp error");
        case BmpStatus::badFile:
            fail("loadBmp error, the file was : ", name, "loadBmp error");
    }
    auto layer = std::make_unique<Layer32bpp>(picture.width, picture.height);
    layer->copy(picture.pixels.get(), static_cast<int>(picture.pixelCount()), kCopyMode);
    return layer;
}

std::unique_ptr<Layer32bpp> loadJpg(const std::string& name) {
    JpegDecoder decoder;
    if (!decoder.initialised()) {
        // No file is involved yet, so this skips fail and its file name hint.
        logErrorBlock("Cannot initialize Intel JPEG library\n");
        throw error("loadJpg error");
    }
    std::vector<std::uint8_t> bytes;
    // The header has to be read before decode, and width and height are used only after both have
    // succeeded.
    if (!readWholeFile(name, bytes) || !decoder.readHeader(bytes)) {
        fail("Cannot read JPEG file header from ", name, "loadJpg error");
    }
    if (!decoder.decode()) {
        fail("Cannot read image data from ", name, "loadJpg error");
    }
    // A warning does not stop the load: it is logged and the picture is still returned.
    if (!decoder.warning().empty()) {
        logLine("loadJpg : ", name, " : ", decoder.warning());
    }
    // Decoding is finished, so the file bytes are dropped; the conversion below must work from the
    // decoder's rows alone.
    bytes = {};
    auto layer = std::make_unique<Layer32bpp>(decoder.width(), decoder.height());
    decoder.convertRows(layer->pixels32());
    // A failed release is only logged, since the layer already holds the converted picture.
    if (!decoder.release()) {
        logErrorBlock("Cannot free Intel(R) JPEG library");
    }
    decoder.freeRows();
    return layer;
}

}  // namespace

std::string ImageLoader::extension(const std::string& name) {
    // Takes everything after the first dot, wherever it stands: "pic.pcx" gives "pcx" and
    // "a.tar.gz" gives "tar.gz". A name without a dot gives an empty string, which no loader
    // accepts.
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::unique_ptr<Layer32bpp> ImageLoader::LoadLayer32bpp(const std::string& name) {
    switch (formatOf(name)) {
        case Format::pcx:
            return expandIndexed(
                decodePcxFile(name, "loadPcx error, the file was : ", "loadPcx error"));
        case Format::gif:
            return expandIndexed(
                decodeGifFile(name, "loadGif error in get_size, the file was : ", "loadGif error"));
        case Format::bmp:
            return loadBmp(name);
        case Format::jpg:
            return loadJpg(name);
        case Format::unknown:
            break;
    }
    // Reached only for an unknown extension, as every other case returns or throws. The note
    // passed here replaces the search for a missing file.
    fail("ImageLoader::LoadLayer32bpp : unknow file extention :", name,
         "ImageLoader::LoadLayer32bpp : unknow file extention",
         extensionsNote("Layer32bpp", "pcx gif bmp jpg"));
}

std::unique_ptr<Layer8bpp> ImageLoader::LoadLayer8bpp(const std::string& name) {
    switch (formatOf(name)) {
        case Format::pcx: {
            const IndexedPicture picture =
                decodePcxFile(name, "loadPcx error, the file was : ", "loadPcx error");
            auto layer = std::make_unique<Layer8bpp>(picture.width, picture.height);
            // Only the indices are kept; the file's palette has to be loaded separately with
            // LoadPalette.
            layer->copy8(picture.pixels.get(), static_cast<int>(picture.pixelCount()));
            return layer;
        }
        case Format::gif: {
            std::vector<std::uint8_t> bytes;
            int width = 0;
            int height = 0;
            // The size must be known before decoding, because the layer that receives the pixels
            // is allocated from it.
            if (!readWholeFile(name, bytes) || !gifSize(bytes, width, height)) {
                fail("loadGif error in get_size, the file was : ", name, "loadGif error");
            }
            // Decoded straight into the layer. Bytes outside a smaller image
            // are set to 0 rather than left as whatever the memory held.
            auto layer = std::make_unique<Layer8bpp>(width, height);
            layer->fill8(0, layer->pixelCount());
            Palette palette;
            // The pixel count is passed as the capacity of the output. The palette is filled
            // because the decoder delivers one, and is then discarded.
            if (!decodeGif(bytes, layer->pixels8(), static_cast<std::size_t>(layer->pixelCount()),
                           palette.entries)) {
                // The exception also frees the partly filled layer, which is still owned by the
                // unique_ptr.
                fail("loadGif error in read_gif, the file was : ", name, "loadGif error");
            }
            return layer;
        }
        default:
            break;
    }
    fail("ImageLoader::LoadLayer8bpp : unknow file extention :", name,
         "ImageLoader::LoadLayer8bpp : unknow file extention",
         extensionsNote("Layer8bpp", "pcx gif"));
}

std::unique_ptr<Palette> ImageLoader::LoadPalette(const std::string& name) {
    switch (formatOf(name)) {
        case Format::pcx:
            // The whole picture is decoded even though just its palette is kept, so a file with
            // damaged pixel data can fail here too.
            return std::make_unique<Palette>(toPalette(decodePcxFile(
                name, "loadPalettePcx error, the file was : ", "loadPalettePcx error")));
        case Format::gif:
            return std::make_unique<Palette>(toPalette(decodeGifFile(
                name,
                "loadPaletteGif error in get_size, the file was : ", "loadPaletteGif error")));
        default:
            break;
    }
    fail("ImageLoader::LoadPalette : unknow file extention :", name,
         "ImageLoader::LoadPalette : unknow file extention", extensionsNote("Palette", "pcx gif"));
}

std::unique_ptr<LayerRle> ImageLoader::LoadLayerRle(const std::string& name) {
    // Checked before any reading, so another format is refused even if the file does not exist.
    if (formatOf(name) != Format::pcx) {
        fail("ImageLoader::LoadLayeRle : we support only pcx files! :", name,
             "ImageLoader::LoadLayerRle : we support only pcx files!",
             extensionsNote("LayerRle", "pcx"));
    }
    // Decoded only to learn the size.
    const IndexedPicture picture =
        decodePcxFile(name, "loadPcx error, the file was : ", "loadPcx error");
    return std::make_unique<LayerRle>(picture.width, picture.height, 0);
}

}  // namespace halvane
