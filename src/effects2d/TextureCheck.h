#pragma once

#include <cstddef>

namespace halvane {

class Layer;

// Creation-time size checks of the tunnel and warper effects (private to
// effects2d/). A failure logs "Fatal: <class> : <role> is W x H, ..." and
// raises error.

// The layer must hold at least `texels` pixels (a 256 x 256 texture or lut
// is 65536).
void requireTexels(const char* className, const char* role, const Layer& layer, std::size_t texels);
// The layer must have exactly the size of `reference` (named referenceRole).
void requireSameSize(const char* className, const char* role, const Layer& layer,
                     const char* referenceRole, const Layer& reference);
// The target must hold pixels and be at most maxSide pixels a side.
void requireTarget(const char* className, const char* role, const Layer& layer, int maxSide);

}  // namespace halvane
