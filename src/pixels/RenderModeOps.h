#pragma once

// The pixel operation of each render mode as a template, written once for a
// plain 0xAARRGGBB pixel and for the vector packs of PixelOps.h. The mode
// table, the span loops and the sprite rows all take their operations from
// here, so a mode means the same thing everywhere.

#include "pixels/PixelOps.h"
#include "pixels/RenderMode.h"

namespace halvane {

// Render mode M (0-35) applied to source s and destination d.
template <int M, typename P>
inline P modeOp(P s, P d) {
    static_assert(M >= 0 && M < kRenderModeCount);
    if constexpr (M == kModeOff) {
        (void)s;
        return d;
    } else if constexpr (M < kModeNormal) {
        return pixelop::level<M>(s, d);
    } else if constexpr (M == kModeNormal) {
        (void)d;
        return s;
    } else if constexpr (M == kModeAdd) {
        return pixelop::addSaturate7(s, d);
    } else if constexpr (M == kModeSub) {
        return pixelop::subSaturate7(s, d);
    } else {
        return pixelop::addWrap(s, d);
    }
}

// modeOp<M> as a function object, for loops that take the operation as an
// argument.
template <int M>
struct ModeOp {
    template <typename P>
    P operator()(P s, P d) const {
        return modeOp<M>(s, d);
    }
};

}  // namespace halvane
