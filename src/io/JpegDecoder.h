#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace halvane {

// A JPEG decode through libjpeg-turbo, in the loader's steps: initialise,
// read the header, decode the whole image into padded blue-green-red rows,
// convert the rows to 0x00RRGGBB pixels. Grey and colour files decode to
// three bytes per pixel; a four-channel (CMYK or YCCK) file decodes to CMYK
// and converts through the inverted-ink rule R = C × K / 255 (likewise G
// with M, B with Y) that four-channel JPEG files are written with.
class JpegDecoder {
public:
    JpegDecoder();
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // False when the library could not be initialised.
    bool initialised() const { return handle_ != nullptr; }

    // Reads the header of `file`, which must stay alive until decode.
    // False for a bad header or a size outside the picture limits.
    bool readHeader(std::span<const std::uint8_t> file);
    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    // Bytes per decoded row, padded to a multiple of 4.
    std::size_t rowPitch() const { return pitch_; }

    // Decodes the whole image into the row buffer; false on a library error
    // or a stream that ends early. A picture decoded despite a library
    // warning is kept, and warning() says what the library reported.
    bool decode();
    const std::string& warning() const { return warning_; }
    // Converts the decoded rows into width × height pixels 0x00RRGGBB.
    void convertRows(std::uint32_t* pixels) const;
    // Gives the row buffer back.
    void freeRows();

    // Releases the library handle; false when the library reports a failure.
    bool release();

private:
    void* handle_ = nullptr;
    std::span<const std::uint8_t> file_;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
    int pixelFormat_ = 0;
    std::size_t bytesPerPixel_ = 0;
    std::size_t pitch_ = 0;
    std::unique_ptr<std::uint8_t[]> rows_;
    std::string warning_;
};

}  // namespace halvane
