#pragma once

// The per-pixel tests of the edge antialiasing, shared by its scalar and
// vector forms (private to filters/).

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pixels/SpanOps.h"

namespace halvane::edgestep {

// Each of red, green and blue differs by at most 25.
inline bool similar(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 25) {
            return false;
        }
    }
    return true;
}

// L similar to U but not to both D and R, and the three mirrored tests.
inline bool onStep(std::uint32_t l, std::uint32_t r, std::uint32_t u, std::uint32_t d) {
    const bool lu = similar(l, u), ld = similar(l, d), lr = similar(l, r);
    const bool ru = similar(r, u), rd = similar(r, d);
    return (lu && !(ld && lr)) || (ld && !(lu && lr)) || (ru && !(rd && lr)) || (rd && !(ru && lr));
}

inline void clearBorderRows(std::uint32_t* target, int width, int height) {
    spanFillDword(target, 0, width);
    spanFillDword(target + static_cast<std::ptrdiff_t>(height - 1) * width, 0, width);
}

}  // namespace halvane::edgestep
