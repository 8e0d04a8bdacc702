// Track files of every kind, built and then evaluated at forward, backward
// and hostile times (NaN, infinities, huge values).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "FuzzInputFile.h"
#include "base/Error.h"
#include "resources/KeytrackBuilder.h"

namespace {

// Reads the scratch file, so writeScratch must have run first. A halvane::error from the builder
// is an accepted refusal of the input; an exception of another type escapes and stops the fuzzer.
template <typename Track>
void buildAndEvaluate(const float* extraTimes, int extraCount) {
    std::unique_ptr<Track> track;
    try {
        track = halvane::buildKeytrack<Track>(halvane::fuzz::scratchFile());
    } catch (const halvane::error&) {
        return;
    }
    volatile float sink = 0.0f;
    for (float t = -3.0f; t < 40.0f; t += 0.37f) {
        const auto v = track->evaluate(t);
        // Adding the size of v, not its value, lets one template serve whatever type evaluate
        // returns.
        sink = sink + static_cast<float>(sizeof v);
    }
    const float hostile[] = {
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),      std::numeric_limits<float>::denorm_min()};
    // These run on the track the sweep has already used, so minus infinity right after infinity is
    // also a jump backward.
    for (const float t : hostile) {
        track->evaluate(t);
    }
    for (int i = 0; i < extraCount; ++i) {
        track->evaluate(extraTimes[i]);
    }
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // First byte: track kind; the next 16 bytes (when present) are extra
    // evaluation times; the rest is the file.
    const int kind = data[0] % 5;
    float extra[4] = {};
    int extraCount = 0;
    std::size_t offset = 1;
    // The top bit of the first byte asks for extra times, and 17 bytes are the kind byte plus four
    // floats. For example, 0x82 is 130, so kind 0 with the file from byte 17, while 0x05 is also
    // kind 0 but has its file from byte 1.
    if (size >= 17 && (data[0] & 0x80) != 0) {
        std::memcpy(extra, data + 1, sizeof extra);
        extraCount = 4;
        offset = 17;
    }
    // The offset never exceeds the size, so the subtraction cannot wrap; a one-byte input gives an
    // empty file.
    halvane::fuzz::writeScratch(data + offset, size - offset);
    switch (kind) {
        case 0:
            buildAndEvaluate<halvane::KeytrackFloat>(extra, extraCount);
            break;
        case 1:
            buildAndEvaluate<halvane::KeytrackInt>(extra, extraCount);
            break;
        case 2:
            buildAndEvaluate<halvane::KeytrackVector2>(extra, extraCount);
            break;
        case 3:
            buildAndEvaluate<halvane::KeytrackVector3>(extra, extraCount);
            break;
        default:
            buildAndEvaluate<halvane::KeytrackSprite>(extra, extraCount);
            break;
    }
    return 0;
}
