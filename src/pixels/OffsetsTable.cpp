/*
 * Packs two 8-bit maps of equal size into 32-bit texture offsets, with V in bits 8-15 and U in
 * bits 0-7.
 */
#include "pixels/OffsetsTable.h"

#include <string>

#include "base/Error.h"

namespace halvane {

OffsetsTable::OffsetsTable(int width, int height) : Layer32bpp(width, height) {}

namespace {
const Layer8bpp& checkedSameSize(const Layer8bpp& u, const Layer8bpp& v) {
    if (u.width != v.width || u.height != v.height) {
        throw error("OffsetsTable : U map is " + std::to_string(u.width) + " x " +
                    std::to_string(u.height) + " but V map is " + std::to_string(v.width) + " x " +
                    std::to_string(v.height));
    }
    return u;
}
}  // namespace

// The size check runs inside the base initializer, so a mismatch throws before the loop reads both
// maps up to pixelCount(). U = 5 with V = 2 gives 2 * 256 + 5 = 517.
OffsetsTable::OffsetsTable(const Layer8bpp& u, const Layer8bpp& v)
    : Layer32bpp(checkedSameSize(u, v).width, u.height) {
    const std::uint8_t* us = u.pixels8();
    const std::uint8_t* vs = v.pixels8();
    std::uint32_t* out = pixels32();
    const int n = pixelCount();
    // Row V, column U of a 256 x 256 texture.
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<std::uint32_t>(vs[i]) << 8 | us[i];
}

}  // namespace halvane
