/*
 * Builds one frame's table of per-row angle shifts and applies it while copying texels through an
 * offset table.
 */
#include "effects2d/tunnels/StylerShift.h"

#include <cmath>

#include "effects2d/TruncateClamped.h"

namespace halvane {

namespace {

struct SineTerm {
    float frequency;
    float phase;
};

constexpr SineTerm kTerms[4] = {
    {131072.0f, 0.0f}, {65536.0f, 0.0f}, {196608.0f, 0.0f}, {65536.0f, 0.0f}};

}  // namespace

void buildStylerShift(std::int32_t* shift, float t) {
    const float amplitude = 20.0f * std::sin(t) + 35.0f;
    // The bound keeps the conversion to int32 in range; a NaN fails the comparison and gives 0.
    const std::int32_t whole = std::fabs(t) < 1e9f ? static_cast<std::int32_t>(t) : 0;
    constexpr float kInverse2To32 = 1.0f / 4294967296.0f;
    for (int j = kStylerShiftRows - 1; j >= 0; --j) {
        const float n = static_cast<float>(whole + j);
        float sum = 0.0f;
        for (const SineTerm& term : kTerms) {
            sum += std::sin(term.frequency * n * kInverse2To32 + term.phase);
        }
        // At t = 0, row 0 has sum 0 and amplitude 35, so 128 * 35 / 256 = 17.5 becomes 17.
        shift[j] = truncateClamped((sum * 128.0f + 128.0f) * amplitude * 0.00390625f);
    }
}

void stylerFetch(std::uint32_t* destination, const std::uint32_t* map, const std::uint32_t* entries,
                 const std::int32_t* shift, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t e = entries[i];
        // A negative shift wraps as unsigned and still subtracts modulo 65536: entry 0x1205 with
        // shift -10 reads texel 0x11FB, one row lower.
        destination[i] = map[(e + static_cast<std::uint32_t>(shift[(e >> 8) & 255u])) & 0xFFFFu];
    }
}

}  // namespace halvane
