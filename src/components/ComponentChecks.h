#pragma once

// Creation-time size checks of layer parameters, for components of every
// family. A failed check goes through rejectParameters: it logs "Fatal:
// <component> (<script>) : <what>" and raises "<component> : bad
// parameters". `role` is the parameter's name in the syntax string; the
// message gives it with the symbol's name and size.

#include <cstddef>

#include "components/ComponentParameters.h"
#include "pixels/Layer.h"

namespace halvane {

class Sequencer;

// A layer symbol as the checks see it: its parameter role, name and layer.
struct CheckedLayer {
    const char* role;
    const char* name;
    const Layer& layer;

    template <typename T>
    CheckedLayer(const char* r, const Named<T>& named) : role(r), name(named.name), layer(*named) {}
};

// The layer holds pixels and is at least minWidth x minHeight.
void requireLayerSize(const Sequencer& sequencer, const char* component, const CheckedLayer& layer,
                      int minWidth, int minHeight);
// The layer holds pixels and is at most maxSide pixels a side.
void requireTarget(const Sequencer& sequencer, const char* component, const CheckedLayer& layer,
                   int maxSide);
// The layer holds at least `count` pixels (a 256 x 256 texture or lut is
// 65536).
void requireTexels(const Sequencer& sequencer, const char* component, const CheckedLayer& layer,
                   std::size_t count);
// The layer holds at least as many pixels as `reference` (both are read as
// flat arrays of the reference's count).
void requirePixelsOf(const Sequencer& sequencer, const char* component, const CheckedLayer& layer,
                     const CheckedLayer& reference);
// The layer holds pixels and has exactly the size of `reference`.
void requireSameSize(const Sequencer& sequencer, const char* component, const CheckedLayer& layer,
                     const CheckedLayer& reference);

}  // namespace halvane
