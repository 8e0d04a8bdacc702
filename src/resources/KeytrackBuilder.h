#pragma once

#include <memory>
#include <string>

#include "resources/Keytrack.h"

namespace halvane {

// Builds a track of type Track (KeytrackInt, KeytrackFloat, KeytrackVector2,
// KeytrackVector3 or KeytrackSprite) from a track file:
//   header line:  interpolation keyword, key count n, time scale s
//   n key lines:  the value's numbers (x [y [z]] or x y scaleX scaleY; one
//                 integer for KeytrackInt), then the key time (stored x s)
// A file with fewer key lines keeps the keys it has, after the line
// "Keytrack Building : there is only k keys in <file>". Raises error, naming
// the file, for a missing header, a key count of 0 or less, no key line, a
// key time below the one before it, a period (last key time) of 0 or less,
// or a number that is not finite.
template <typename Track>
std::unique_ptr<Track> buildKeytrack(const std::string& fileName);

}  // namespace halvane
