#pragma once

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"

namespace halvane {

// A 32-bit layer whose entries are offsets V * 256 + U into a 256 x 256
// texture (row V, column U) rather than colours.
class OffsetsTable : public Layer32bpp {
public:
    // Empty table of the given size, not cleared.
    OffsetsTable(int width, int height);
    // entry[i] = v[i] * 256 + u[i]; raises error when the sizes differ.
    OffsetsTable(const Layer8bpp& u, const Layer8bpp& v);
};

}  // namespace halvane
