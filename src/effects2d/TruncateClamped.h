#pragma once

#include <cstdint>

namespace halvane {

// trunc(x) as an int; NaN gives 0 and values beyond the int range saturate.
// Shared by the tunnels and the warpers, whose tracks may hold any float.
std::int32_t truncateClamped(float x);

}  // namespace halvane
