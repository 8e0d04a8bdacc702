#include "components/PaletteComponents.h"

#include <emmintrin.h>

#include <array>
#include <cstring>

#include "components/ComponentParameters.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// Below this factor a channel result no longer fits a 32-bit integer.
constexpr float kLowestFactor = -8388608.0f;  // -2^23

constexpr std::uint32_t kColourChannels = 0x00FFFFFFu;

}  // namespace

float clampBlendFactor(float f) {
    if (!(f < 1.0f)) {
        return 1.0f;  // above 1, or NaN
    }
    return f > kLowestFactor ? f : kLowestFactor;
}

std::uint32_t blendChannels(std::uint32_t a, std::uint32_t b, float f) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        // |result| < 2^31 for every factor clampBlendFactor lets through.
        const auto v = static_cast<std::int32_t>((cb - ca) * f + ca);
        result |= (static_cast<std::uint32_t>(v) & 0xFF) << shift;
    }
    return result;
}

namespace scalar {

void blendPaletteEntries(Palette& dst, const Palette& a, const Palette& b, float f) {
    for (int k = 0; k < Palette::kSize; ++k) {
        dst.entries[k] = blendChannels(a.entries[k], b.entries[k], f);
    }
}

}  // namespace scalar

namespace {

// One pixel's four channels (B, G, R, A lanes) blended; the same float
// operations as blendChannels, so the results agree bit for bit.
inline __m128i blendLanes(__m128i a, __m128i b, __m128 f) {
    const __m128 fa = _mm_cvtepi32_ps(a);
    const __m128 fb = _mm_cvtepi32_ps(b);
    const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(fb, fa), f), fa);
    return _mm_and_si128(_mm_cvttps_epi32(v), _mm_set1_epi32(0xFF));
}

}  // namespace

void blendPaletteEntries(Palette& dst, const Palette& a, const Palette& b, float f) {
    const __m128 factor = _mm_set1_ps(f);
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourMask = _mm_set1_epi32(static_cast<int>(kColourChannels));
    for (int k = 0; k < Palette::kSize; k += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.entries + k));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.entries + k));
        const __m128i aLo = _mm_unpacklo_epi8(pa, zero);
        const __m128i aHi = _mm_unpackhi_epi8(pa, zero);
        const __m128i bLo = _mm_unpacklo_epi8(pb, zero);
        const __m128i bHi = _mm_unpackhi_epi8(pb, zero);
        const __m128i r0 =
            blendLanes(_mm_unpacklo_epi16(aLo, zero), _mm_unpacklo_epi16(bLo, zero), factor);
        const __m128i r1 =
            blendLanes(_mm_unpackhi_epi16(aLo, zero), _mm_unpackhi_epi16(bLo, zero), factor);
        const __m128i r2 =
            blendLanes(_mm_unpacklo_epi16(aHi, zero), _mm_unpacklo_epi16(bHi, zero), factor);
        const __m128i r3 =
            blendLanes(_mm_unpackhi_epi16(aHi, zero), _mm_unpackhi_epi16(bHi, zero), factor);
        // Lanes hold 0-255, so the saturating packs keep them as they are.
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(r0, r1), _mm_packs_epi32(r2, r3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst.entries + k),
                         _mm_and_si128(packed, colourMask));
    }
}

void rotatePaletteEntries(Palette& dst, const Palette& src, int shift) {
    const int s = shift & (Palette::kSize - 1);
    std::array<std::uint32_t, Palette::kSize> copy;  // dst may be src
    std::memcpy(copy.data(), src.entries, sizeof(src.entries));
    std::memcpy(dst.entries + s, copy.data(), (Palette::kSize - s) * sizeof(std::uint32_t));
    std::memcpy(dst.entries, copy.data() + (Palette::kSize - s), s * sizeof(std::uint32_t));
}

BlendColor::BlendColor(TextParser& parser)
    : target_(readColor(parser).value),
      background_(readColor(parser).value),
      foreground_(readColor(parser).value),
      factor_(aquireKeytrackFloat(parser)) {}

void BlendColor::run(float t) {
    const float f = clampBlendFactor(factor_->evaluate(t));
    target_->value = (target_->value & ~kColourChannels) |
                     blendChannels(background_->value, foreground_->value, f);
}

BlendPalette::BlendPalette(TextParser& parser)
    : target_(readPalette(parser).value),
      background_(readPalette(parser).value),
      foreground_(readPalette(parser).value),
      factor_(aquireKeytrackFloat(parser)) {}

void BlendPalette::run(float t) {
    blendPaletteEntries(*target_, *background_, *foreground_,
                        clampBlendFactor(factor_->evaluate(t)));
}

RotatePalette::RotatePalette(TextParser& parser)
    : target_(readPalette(parser).value),
      source_(readPalette(parser).value),
      shift_(aquireKeytrackInt(parser)) {}

void RotatePalette::run(float t) {
    rotatePaletteEntries(*target_, *source_, shift_->evaluate(t));
}

SetPaletteAlpha::SetPaletteAlpha(TextParser& parser)
    : target_(readPalette(parser).value), value_(static_cast<std::uint8_t>(parser.readInt())) {}

void SetPaletteAlpha::run(float) {
    const std::uint32_t alpha = static_cast<std::uint32_t>(value_) << 24;
    for (std::uint32_t& entry : target_->entries) {
        entry = (entry & kColourChannels) | alpha;
    }
}

SetPaletteAlphagradient::SetPaletteAlphagradient(TextParser& parser)
    : target_(readPalette(parser).value) {}

void SetPaletteAlphagradient::run(float) {
    for (int k = 0; k < Palette::kSize; ++k) {
        target_->entries[k] =
            (target_->entries[k] & kColourChannels) | (static_cast<std::uint32_t>(k) << 24);
    }
}

}  // namespace halvane
