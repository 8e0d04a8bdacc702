/*
 * Holds one function-local integer and hands out a reference, so that a write by SetFov is seen by
 * the mesh players.
 */
#include "components3d/StaticFov.h"

namespace halvane {

std::int32_t& staticFov() {
    static std::int32_t radians = 1;
    return radians;
}

}  // namespace halvane
