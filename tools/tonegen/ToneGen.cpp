// Writes a test stream whose pitch names the second it is in: second k holds
// a sine of 220 + 55 * (k % 16) Hz at half scale, so a decoder test can tell
// where a seek landed. The format follows the extension: .ogg (Vorbis),
// .opus, .mp3, .flac, .wav.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Matches the text after the last dot, case-sensitively, so "a.b.ogg" is Vorbis while "a.OGG" or a
// name without a dot yields 0, which main rejects as unsupported.
int formatFor(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (ext == "ogg") {
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    if (ext == "opus") {
        return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    }
    if (ext == "mp3") {
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    if (ext == "flac") {
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    }
    if (ext == "wav") {
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(
            "usage: halvane-tonegen OUT.(ogg|opus|mp3|flac|wav) RATE CHANNELS SECONDS\n"
            "Writes a test tone of SECONDS seconds at RATE Hz with CHANNELS channels,\n"
            "in the format the extension names.\n",
            stdout);
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s OUT.(ogg|opus|mp3|flac|wav) RATE CHANNELS SECONDS\n",
                     argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const int rate = std::atoi(argv[2]);
    const int channels = std::atoi(argv[3]);
    const int seconds = std::atoi(argv[4]);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = formatFor(path);
    // atoi turns non-numeric text into 0, so the <= 0 tests catch it as well. sf_format_check then
    // asks whether the library accepts this mix of format, rate and channels, before sf_open
    // touches the output path.
    if (info.format == 0 || rate <= 0 || channels <= 0 || seconds <= 0 || !sf_format_check(&info)) {
        std::fprintf(stderr, "tonegen: unsupported output %s\n", path.c_str());
        return 2;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // No handle exists after a failed open, so passing null fetches the library's own last
        // error.
        std::fprintf(stderr, "tonegen: %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return 1;
    }
    std::vector<float> frame(static_cast<std::size_t>(channels));
    double phase = 0.0;
    const long total = static_cast<long>(rate) * seconds;
    for (long i = 0; i < total; ++i) {
        // Integer division steps once per rate frames: at 48000 Hz, frame 816000 is in second 17,
        // and 17 % 16 = 1 gives 275 Hz, the same pitch as second 1.
        const long second = i / rate;
        const double f = 220.0 + 55.0 * static_cast<double>(second % 16);
        // Accumulating the phase carries the wave over unbroken when f changes between seconds.
        phase += 2.0 * 3.14159265358979323846 * f / rate;
        const float v = static_cast<float>(0.5 * std::sin(phase));
        for (float& s : frame) {
            s = v;
        }
        // The count is in frames, not samples, so 1 covers all channels.
        if (sf_writef_float(file, frame.data(), 1) != 1) {
            std::fprintf(stderr, "tonegen: write error on %s\n", path.c_str());
            sf_close(file);
            return 1;
        }
    }
    // Closing finishes the file, so a failure here also means exit status 1.
    return sf_close(file) == 0 ? 0 : 1;
}
