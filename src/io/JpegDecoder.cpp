#include "io/JpegDecoder.h"

#include <turbojpeg.h>

#include <cstring>

#include "io/BgrRows.h"
#include "io/DecodedPicture.h"

namespace halvane {
namespace {

// Refuse progressive files with absurd scan counts. Warnings do not stop
// the decode; decode() sorts them out.
constexpr int kDecodeFlags = TJFLAG_LIMITSCANS;

tjhandle asHandle(void* handle) {
    return static_cast<tjhandle>(handle);
}

// Inverted inks (as four-channel JPEG files store them) to 0x00RRGGBB.
void convertCmykRows(const std::uint8_t* rows, std::size_t pitch, int width, int height,
                     std::uint32_t* pixels) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = rows + static_cast<std::size_t>(y) * pitch;
        std::uint32_t* dst = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, src += 4) {
            const unsigned k = src[3];
            const std::uint32_t r = (src[0] * k + 127) / 255;
            const std::uint32_t g = (src[1] * k + 127) / 255;
            const std::uint32_t b = (src[2] * k + 127) / 255;
            dst[x] = (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

JpegDecoder::JpegDecoder() : handle_(tjInitDecompress()) {}

JpegDecoder::~JpegDecoder() {
    release();
}

bool JpegDecoder::readHeader(std::span<const std::uint8_t> file) {
    if (handle_ == nullptr || file.empty()) {
        return false;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(asHandle(handle_), file.data(), static_cast<unsigned long>(file.size()),
                            &width, &height, &subsampling, &colourspace) != 0 &&
        tjGetErrorCode(asHandle(handle_)) != TJERR_WARNING) {
        return false;
    }
    if (!pictureSizeAllowed(width, height)) {
        return false;
    }
    switch (colourspace) {
        case TJCS_GRAY:
            channels_ = 1;
            break;
        case TJCS_CMYK:
        case TJCS_YCCK:
            channels_ = 4;
            break;
        default:
            channels_ = 3;
            break;
    }
    if (channels_ == 4) {
        pixelFormat_ = TJPF_CMYK;
        bytesPerPixel_ = 4;
    } else {
        pixelFormat_ = TJPF_BGR;
        bytesPerPixel_ = 3;
    }
    file_ = file;
    width_ = width;
    height_ = height;
    pitch_ = (static_cast<std::size_t>(width) * bytesPerPixel_ + 3) & ~std::size_t{3};
    return true;
}

bool JpegDecoder::decode() {
    if (handle_ == nullptr || file_.empty()) {
        return false;
    }
    rows_ =
        std::make_unique_for_overwrite<std::uint8_t[]>(pitch_ * static_cast<std::size_t>(height_));
    if (tjDecompress2(asHandle(handle_), file_.data(), static_cast<unsigned long>(file_.size()),
                      rows_.get(), width_, static_cast<int>(pitch_), height_, pixelFormat_,
                      kDecodeFlags) != 0) {
        // A stream cut short decodes its missing part as grey, and errors
        // leave no picture: both fail. Other warnings (stray bytes before a
        // marker, common in camera files) leave a whole picture, which loads
        // with the warning kept for the log.
        const char* text = tjGetErrorStr2(asHandle(handle_));
        if (tjGetErrorCode(asHandle(handle_)) != TJERR_WARNING ||
            std::strstr(text, "Premature end") != nullptr) {
            rows_.reset();
            return false;
        }
        warning_ = text;
    }
    return true;
}

void JpegDecoder::convertRows(std::uint32_t* pixels) const {
    if (!rows_) {
        return;
    }
    if (bytesPerPixel_ == 4) {
        convertCmykRows(rows_.get(), pitch_, width_, height_, pixels);
    } else {
        convertBgrRows(rows_.get(), pitch_, width_, height_, pixels);
    }
}

void JpegDecoder::freeRows() {
    rows_.reset();
}

bool JpegDecoder::release() {
    if (handle_ == nullptr) {
        return true;
    }
    const bool ok = tjDestroy(asHandle(handle_)) == 0;
    handle_ = nullptr;
    return ok;
}

}  // namespace halvane
