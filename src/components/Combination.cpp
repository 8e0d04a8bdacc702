/*
 * Shades an 8-bit picture by looking up picture and light values together in a 32-bit table. The
 * constructor reads the four layers in script order and refuses sizes that would not cover the
 * picture; run then trusts those checks and makes one pass over flat pixel arrays.
 */
#include "components/Combination.h"

#include "components/ComponentParameters.h"
#include "components/LayerKernels.h"
#include "components/LutBuilders.h"
#include "io/TextParser.h"

namespace halvane {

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
    // Only pixel counts matter, not shapes: a 320x200 picture needs 64000 pixels in the target and
    // in the light map, whatever their widths.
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
    // The picture's count bounds the pass, which is why the other layers were measured against it.
    combineThroughLut(target_->pixels32(), picture_->pixels8(), light_->pixels8(), lut_->pixels32(),
                      picture_->pixelCount());
}

}  // namespace halvane
