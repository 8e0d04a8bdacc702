#pragma once

#include <span>

#include "script/BuiltinKind.h"

namespace halvane {

// The built-in rows of the sound components: fadeVolume, playModule, playMp3.
std::span<const BuiltinKind> soundKinds();

}  // namespace halvane
