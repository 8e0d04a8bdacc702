/*
 * Converts a float to an int with the out-of-range cases settled before the cast, which would be
 * undefined for them.
 */
#include "effects2d/TruncateClamped.h"

namespace halvane {

std::int32_t truncateClamped(float x) {
    // The negated comparison is also true for NaN, which the next line separates from values at or
    // below the minimum.
    if (!(x > -2147483648.0f)) {
        return x != x ? 0 : INT32_MIN;
    }
    // INT32_MAX has no exact float; 2147483648.0f is the first float above the range.
    if (x >= 2147483648.0f) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(x);
}

}  // namespace halvane
