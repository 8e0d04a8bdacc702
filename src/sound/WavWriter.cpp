/*
 * Writes 16-bit PCM samples to a WAV file whose length is not known in advance. open puts down a
 * header that describes an empty file, write appends samples and counts their bytes, and finish
 * goes back to fill in the two size fields before closing. An error sets failed_, which makes
 * later writes return false and finish report failure.
 */
#include "sound/WavWriter.h"

#include <limits>

namespace halvane {

namespace {

constexpr std::uint64_t kHeaderBytes = 44;
// The RIFF size field counts everything after its own 8 bytes.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void put16(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char* p, std::uint32_t v) {
    put16(p, v & 0xffff);
    put16(p + 2, v >> 16);
}

}  // namespace

WavWriter::~WavWriter() {
    // The result is dropped here; a caller that needs to know whether the file is complete calls
    // finish itself.
    if (file_ != nullptr) {
        finish();
    }
}

bool WavWriter::open(const std::string& path, int rate, int channels) {
    if (file_ != nullptr) {
        finish();
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        return false;
    }
    channels_ = channels;
    dataBytes_ = 0;
    failed_ = false;
    unsigned char header[kHeaderBytes] = {'R', 'I', 'F', 'F', 0,   0,   0,   0, 'W', 'A', 'V',
                                          'E', 'f', 'm', 't', ' ', 0,   0,   0, 0,   0,   0,
                                          0,   0,   0,   0,   0,   0,   0,   0, 0,   0,   0,
                                          0,   0,   0,   'd', 'a', 't', 'a', 0, 0,   0,   0};
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    // The 44 header bytes less the first 8; the data size stays 0 until finish.
    put32(header + 4, 36);
    put32(header + 16, 16);  // fmt chunk size
    put16(header + 20, 1);   // PCM
    put16(header + 22, static_cast<std::uint32_t>(channels));
    put32(header + 24, static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 4 = 176400.
    put32(header + 28, static_cast<std::uint32_t>(rate) * blockAlign);
    put16(header + 32, blockAlign);
    put16(header + 34, 16);  // bits per sample
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
        // The file stays open after this failure; finish, the destructor or another open closes
        // it.
        failed_ = true;
    }
    return !failed_;
}

bool WavWriter::write(const std::int16_t* samples, std::size_t frameCount) {
    if (file_ == nullptr || failed_) {
        return false;
    }
    const std::size_t count = frameCount * static_cast<std::size_t>(channels_);
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * 2;
    // Tested before anything is written, so a refused block leaves no part of itself in the file,
    // and 36 + dataBytes_ fits the 32-bit field.
    if (dataBytes_ + bytes > kMaxDataBytes) {
        failed_ = true;
        return false;
    }
    // Little-endian samples, converted in small pieces.
    unsigned char buffer[4096];
    std::size_t done = 0;
    while (done < count) {
        // At most 2048 samples a round: 5000 go out as 2048, 2048 and 904.
        const std::size_t n = std::min(count - done, sizeof buffer / 2);
        for (std::size_t i = 0; i < n; ++i) {
            put16(buffer + 2 * i, static_cast<std::uint16_t>(samples[done + i]));
        }
        if (std::fwrite(buffer, 2, n, file_) != n) {
            failed_ = true;
            return false;
        }
        done += n;
    }
    dataBytes_ += bytes;
    return true;
}

bool WavWriter::finish() {
    if (file_ == nullptr) {
        return false;
    }
    unsigned char size[4];
    bool ok = !failed_;
    put32(size, static_cast<std::uint32_t>(36 + dataBytes_));
    // Offsets 4 and 40 are the size fields of the header laid out in open.
    ok = ok && std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
    put32(size, static_cast<std::uint32_t>(dataBytes_));
    ok = ok && std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
    // fclose stands first so that it runs even after an error; it can fail itself when the last
    // buffered bytes cannot be written.
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace halvane
