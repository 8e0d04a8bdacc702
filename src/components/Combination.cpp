#include "components/Combination.h"

#include <cstring>

#include "components/ComponentParameters.h"
#include "components/LutBuilders.h"
#include "script/TextParser.h"

namespace halvane {

namespace scalar {

void combineThroughLut(std::uint32_t* dst, const std::uint8_t* picture, const std::uint8_t* light,
                       const std::uint32_t* lut, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = lut[(static_cast<unsigned>(light[i]) << 8) | picture[i]];
    }
}

}  // namespace scalar

void combineThroughLut(std::uint32_t* dst, const std::uint8_t* picture, const std::uint8_t* light,
                       const std::uint32_t* lut, int count) {
    // Eight pixels per pass from two 8-byte loads: the index of pixel k is
    // light byte k above picture byte k (little-endian lanes).
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t p;
        std::uint64_t l;
        std::memcpy(&p, picture + i, 8);
        std::memcpy(&l, light + i, 8);
        for (int k = 0; k < 8; ++k) {
            dst[i + k] = lut[((l >> (8 * k)) & 0xFF) << 8 | ((p >> (8 * k)) & 0xFF)];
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
