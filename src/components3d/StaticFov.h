#pragma once

#include <cstdint>

namespace halvane {

// The field of view of every mesh player, in whole radians (initially 1),
// set by the setFov component; the players copy it into their camera.
std::int32_t& staticFov();

}  // namespace halvane
