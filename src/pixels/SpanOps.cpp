#include "pixels/SpanOps.h"

#include "pixels/RenderMode.h"
#include "pixels/SpanOpsSse2.h"

namespace halvane {

void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int mode) {
    sse2::spanBlendConstant(dst, colour, count, mode);
}
void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int mode) {
    sse2::spanBlendRow(dst, src, count, mode);
}
void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map) {
    sse2::spanAlphamapConstant(dst, colour, count, map);
}
void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map) {
    sse2::spanAlphamapRow(dst, src, count, map);
}
void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count) {
    sse2::spanAlphachannel(dst, src, count);
}
void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count) {
    sse2::spanFog(dst, depth, colour, count);
}
void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count) {
    sse2::spanFillDword(dst, value, count);
}
void spanCopyBytes(void* dst, const void* src, int byteCount) {
    sse2::spanCopyBytes(dst, src, byteCount);
}
void spanAddSaturate(void* dst, const void* src, int byteCount) {
    sse2::spanAddSaturate(dst, src, byteCount);
}
void spanSubSaturate(void* dst, const void* src, int byteCount) {
    sse2::spanSubSaturate(dst, src, byteCount);
}
void spanExpandPalette(std::uint32_t* dst, const std::uint8_t* src, const Palette& palette,
                       int count) {
    sse2::spanExpandPalette(dst, src, palette, count);
}

void spanFill(std::uint32_t* dst, std::uint32_t colour, int count, int mode) {
    if (mode == kModeNormal) {
        sse2::spanFillDword(dst, colour, count);
    } else {
        sse2::spanBlendConstant(dst, colour, count, mode);
    }
}

void spanCopy(std::uint32_t* dst, const std::uint32_t* src, int count, int mode) {
    if (count <= 0)
        return;
    switch (validRenderMode(mode)) {
        case kModeNormal:
            sse2::spanCopyBytes(dst, src, count * 4);
            break;
        case kModeAdd:
        case kModeAddNoSat:
            sse2::spanAddSaturate(dst, src, count * 4);
            break;
        case kModeSub:
            sse2::spanSubSaturate(dst, src, count * 4);
            break;
        default:
            sse2::spanBlendRow(dst, src, count, mode);
            break;
    }
}

}  // namespace halvane
