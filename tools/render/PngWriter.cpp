/*
 * Writes RGB pictures as PNG files by one of two routes chosen at construction: lower levels go to
 * FastPngWriter, higher ones through libpng, row by row into the open file. On the libpng route an
 * error does not return through the calls; it jumps back to the setjmp in write(), which cleans up
 * and returns the message.
 */
#include "PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace halvane::render {

namespace {

struct WriteContext {
    std::string problem;
};

void onPngError(png_structp png, png_const_charp message) {
    auto* context = static_cast<WriteContext*>(png_get_error_ptr(png));
    // Copied before the jump, so that write() can return it. libpng requires that this handler
    // never return.
    context->problem = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default, which prints warnings to standard error.
void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

// Below this level frames go to the fast encoder.
constexpr int kFirstLibpngLevel = 6;

}  // namespace

PngWriter::PngWriter(int width, int height, int level)
    : width_(width), height_(height), zlibLevel_(level) {
    // Either the fast encoder or the row buffer is set up, and write() picks its route by testing
    // the first.
    if (level < kFirstLibpngLevel) {
        fast_ = std::make_unique<FastPngWriter>(width, height, level);
    } else {
        row_.resize(static_cast<std::size_t>(width) * 3);
    }
}

std::string PngWriter::write(const std::string& fileName, const std::uint32_t* pixels) {
    if (fast_) {
        return fast_->write(fileName, pixels);
    }
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    // libpng keeps a pointer to this for the error handler, so it must outlive the write struct.
    WriteContext context;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, onPngError, onPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "out of memory";
    }
    // Has to precede the calls below, since an error in any of them lands here. libpng does not
    // own the file, so it is closed separately.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return context.problem.empty() ? "write error" : context.problem;
    }
    png_init_io(png, file);
    png_set_compression_level(png, zlibLevel_);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::uint8_t* row = row_.data();
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* source = pixels + static_cast<std::size_t>(y) * width_;
        // 0x00RRGGBB -> R, G, B bytes.
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = source[x];
            row[3 * x] = static_cast<std::uint8_t>(p >> 16);
            row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(p);
        }
        // The row is consumed before the call returns, so one buffer serves the whole picture.
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a write error may appear only now.
    if (std::fclose(file) != 0) {
        return std::strerror(errno);
    }
    return "";
}

}  // namespace halvane::render
