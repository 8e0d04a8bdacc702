/*
 * Walks each span from the lowest index up and rewrites dst in place. The per-pixel arithmetic
 * comes from an operation picked by mode, or from alphaTable and fogTable, which are indexed by a
 * map byte, the source's top byte or depth bits. No state is kept between calls, and a zero or
 * negative count leaves dst untouched.
 */
#include "pixels/SpanOpsScalar.h"

#include <cstring>

#include "pixels/RenderMode.h"

namespace halvane::scalar {

void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int mode) {
    // Looked up once because mode is fixed for the whole span; mode reaches pixelOp as given,
    // without a range check here.
    const PixelOp op = pixelOp(mode);
    for (int i = 0; i < count; ++i)
        dst[i] = op(colour, dst[i]);
}

void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int mode) {
    const PixelOp op = pixelOp(mode);
    for (int i = 0; i < count; ++i)
        dst[i] = op(src[i], dst[i]);
}

void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map) {
    for (int i = 0; i < count; ++i)
        dst[i] = alphaTable[map[i]](colour, dst[i]);
}

void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map) {
    for (int i = 0; i < count; ++i)
        dst[i] = alphaTable[map[i]](src[i], dst[i]);
}

void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t a = src[i] >> 24;
        // Alpha 0 leaves dst unwritten, so only entries 1-255 are used from here.
        if (a != 0)
            dst[i] = alphaTable[a](src[i], dst[i]);
    }
}

void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t z = depth[i];
        // Bits 24-31 of the depth are ignored. Depth 0x1800 gives entry 3, while 0x10000 leaves
        // the pixel alone.
        if ((z & 0x00FF0000u) == 0)
            dst[i] = fogTable[(z >> 11) & 31](colour, dst[i]);
    }
}

void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        dst[i] = value;
}

void spanCopyBytes(void* dst, const void* src, int byteCount) {
    // A negative count cast to size_t would become a huge length, hence the test.
    if (byteCount > 0)
        std::memmove(dst, src, static_cast<std::size_t>(byteCount));
}

void spanAddSaturate(void* dst, const void* src, int byteCount) {
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    for (int i = 0; i < byteCount; ++i) {
        // The sum is formed in int, so 200 + 100 is seen as 300 and clamped to 255 instead of
        // wrapping to 44.
        const int v = d[i] + s[i];
        d[i] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
}

void spanSubSaturate(void* dst, const void* src, int byteCount) {
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    for (int i = 0; i < byteCount; ++i) {
        // Signed int keeps the borrow visible: 10 - 20 gives -10 and stores 0, not 246.
        const int v = d[i] - s[i];
        d[i] = static_cast<std::uint8_t>(v < 0 ? 0 : v);
    }
}

void spanExpandPalette(std::uint32_t* dst, const std::uint8_t* src, const Palette& palette,
                       int count) {
    for (int i = 0; i < count; ++i)
        dst[i] = palette.entries[src[i]];
}

}  // namespace halvane::scalar
