/*
 * Lists the plasma, bump and fire effects as constant data, pairing each class with a name, its
 * parameter text and a French description.
 */
#include <span>

#include "effects2d/FlowerPlasma.h"
#include "effects2d/PellowFire.h"
#include "effects2d/StarFlower.h"
#include "script/BuiltinKind.h"

namespace halvane {

std::span<const BuiltinKind> plasmaFireKinds() {
    // The name is a string of its own, not derived from the class: PellowFire8bpp is listed as
    // fire8bpp. Renaming the class therefore leaves the listed name unchanged.
    static constexpr BuiltinKind kKinds[] = {
        builtinKind<FlowerPlasma32bpp>("flowerPlasma32bpp", "target32bpp palette",
                                       "un plasma a trois couches en forme de fleur"),
        builtinKind<StarFlower32bpp>("starFlower32bpp",
                                     "target32bpp Map8bpp palette positionTrack (float)profondeur",
                                     "une fleur texturee dont les petales changent de forme"),
        builtinKind<BumpLightmap8bpp>("bumpLightmap8bpp",
                                      "target8bpp bumpmap8bpp lightmap8bpp(256*256) trackPosition",
                                      "effet de bump :-)"),
        builtinKind<PellowFire8bpp>("fire8bpp", "target8bpp palette", "effet de feu"),
    };
    // The span points into the static array, so callers may keep it.
    return kKinds;
}

}  // namespace halvane
