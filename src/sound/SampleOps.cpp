#include "sound/SampleOps.h"

#include <algorithm>

namespace halvane {

int volumeToGainQ15(int volume) {
    volume = std::clamp(volume, 0, 255);
    return (volume * 32768 + 127) / 255;
}

void applyGainScalar(std::int16_t* samples, std::size_t count, int gainQ15) {
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>((samples[i] * gainQ15) >> 15);
    }
}

void mixSaturateScalar(std::int16_t* dst, const std::int16_t* src, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        dst[i] = static_cast<std::int16_t>(std::clamp(dst[i] + src[i], -32768, 32767));
    }
}

void applyGain(std::int16_t* samples, std::size_t count, int gainQ15) {
    if (gainQ15 >= 32768) {
        return;
    }
#if defined(__SSE2__)
    sse2::applyGain(samples, count, gainQ15);
#else
    applyGainScalar(samples, count, gainQ15);
#endif
}

void mixSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t count) {
#if defined(__SSE2__)
    sse2::mixSaturate(dst, src, count);
#else
    mixSaturateScalar(dst, src, count);
#endif
}

}  // namespace halvane
