#include "components/Combination.h"

#include <emmintrin.h>

#include "components/ComponentParameters.h"
#include "components/LutBuilders.h"
#include "io/TextParser.h"

namespace halvane {

namespace scalar {

void combineThroughLut(std::uint32_t* dst, const std::uint8_t* picture, const std::uint8_t* light,
                       const std::uint32_t* lut, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = lut[(static_cast<unsigned>(light[i]) << 8) | picture[i]];
    }
}

}  // namespace scalar

namespace {

constexpr int kIndexBlock = 256;

}  // namespace

// The 8-bit inputs never share memory with the 32-bit target or table (they
// are layers of another kind); the target may be the table itself.
void combineThroughLut(std::uint32_t* dst, const std::uint8_t* __restrict picture,
                       const std::uint8_t* __restrict light, const std::uint32_t* lut, int count) {
    alignas(16) std::uint16_t index[kIndexBlock];
    int i = 0;
    for (; i + kIndexBlock <= count; i += kIndexBlock) {
        for (int k = 0; k < kIndexBlock; k += 16) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i + k));
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(light + i + k));
            // Word k = light byte k << 8 | picture byte k.
            _mm_store_si128(reinterpret_cast<__m128i*>(index + k), _mm_unpacklo_epi8(p, l));
            _mm_store_si128(reinterpret_cast<__m128i*>(index + k + 8), _mm_unpackhi_epi8(p, l));
        }
        std::uint32_t* out = dst + i;
        for (int k = 0; k < kIndexBlock; ++k) {
            out[k] = lut[index[k]];
        }
    }
    scalar::combineThroughLut(dst + i, picture + i, light + i, lut, count - i);
}

Combination32bpp::Combination32bpp(Sequencer& sequencer, TextParser& parser) {
    const Named<Layer32bpp> target = readLayer32(parser);
    const Named<Layer8bpp> picture = readLayer8(parser);
    const Named<Layer8bpp> light = readLayer8(parser);
    const Named<Layer32bpp> lut = readLayer32(parser);
    if (lut->pixelCount() < kLutEntries) {
        rejectParameters(
            sequencer, kClassName,
            "lookup table " + describe(lut.name, *lut) + " holds fewer than 256x256 pixels");
    }
    if (target->pixelCount() < picture->pixelCount()) {
        rejectParameters(sequencer, kClassName,
                         "target " + describe(target.name, *target) +
                             " holds fewer pixels than picture " +
                             describe(picture.name, *picture));
    }
    if (light->pixelCount() < picture->pixelCount()) {
        rejectParameters(sequencer, kClassName,
                         "light map " + describe(light.name, *light) +
                             " holds fewer pixels than picture " +
                             describe(picture.name, *picture));
    }
    target_ = target.value;
    picture_ = picture.value;
    light_ = light.value;
    lut_ = lut.value;
}

void Combination32bpp::run(float) {
    combineThroughLut(target_->pixels32(), picture_->pixels8(), light_->pixels8(), lut_->pixels32(),
                      picture_->pixelCount());
}

}  // namespace halvane
