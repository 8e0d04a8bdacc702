#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace halvane {

// Writes a 16-bit PCM RIFF/WAVE file; the sizes in the header are patched by
// finish(). Refuses to grow past the 4 GiB the header can describe.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates the file and writes a provisional header. False on failure.
    bool open(const std::string& path, int rate, int channels);
    bool isOpen() const { return file_ != nullptr; }
    // Appends interleaved frames. False on a write error or when full.
    bool write(const std::int16_t* samples, std::size_t frameCount);
    // Patches the header and closes the file. False when any write failed.
    bool finish();

    std::uint64_t dataBytes() const { return dataBytes_; }

private:
    std::FILE* file_ = nullptr;
    int channels_ = 2;
    std::uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace halvane
