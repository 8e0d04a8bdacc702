/*
 * Sends span calls through a table of function pointers that is filled on first use and stays
 * constant afterwards. The table starts out with the SSE2 functions, then each processor feature
 * found overwrites the entries it has a chosen version for, so the later checks win. Modes are
 * brought into 0-35 before they are passed on, because the AVX2 blends index their tables with
 * them unchecked. spanFill and spanCopy add a choice by mode on top of the same table.
 */
#include "pixels/SpanOps.h"

#include "base/CpuFeatures.h"
#include "pixels/RenderMode.h"
#include "pixels/SpanOpsAvx2.h"
#include "pixels/SpanOpsAvx512.h"
#include "pixels/SpanOpsSse2.h"

namespace halvane {

namespace {
// The widest variant of each operation the processor runs, chosen once.
struct Variants {
    void (*blendConstant)(std::uint32_t*, std::uint32_t, int, int) = sse2::spanBlendConstant;
    void (*blendRow)(std::uint32_t*, const std::uint32_t*, int, int) = sse2::spanBlendRow;
    void (*addSaturate)(void*, const void*, int) = sse2::spanAddSaturate;
    void (*subSaturate)(void*, const void*, int) = sse2::spanSubSaturate;
    void (*fillDword)(std::uint32_t*, std::uint32_t, int) = sse2::spanFillDword;
    void (*alphamapConstant)(std::uint32_t*, std::uint32_t, int,
                             const std::uint8_t*) = sse2::spanAlphamapConstant;
    void (*alphamapRow)(std::uint32_t*, const std::uint32_t*, int,
                        const std::uint8_t*) = sse2::spanAlphamapRow;
    void (*alphachannel)(std::uint32_t*, const std::uint32_t*, int) = sse2::spanAlphachannel;
    void (*fog)(std::uint32_t*, const std::uint32_t*, std::uint32_t, int) = sse2::spanFog;
    // This entry has no AVX2 choice below, so it stays on SSE2 unless the processor reports
    // avx512vbmi.
    void (*expandPalette)(std::uint32_t*, const std::uint8_t*, const Palette&,
                          int) = sse2::spanExpandPalette;
};

const Variants& variants() {
    // A function-local static is initialized once, on the first call, and C++ makes concurrent
    // first callers wait until it is complete. Later calls only read it.
    static const Variants v = [] {
        Variants chosen;
        const CpuFeatures& cpu = CpuFeatures::instance();
        if (cpu.avx2) {
            chosen.blendConstant = avx2::spanBlendConstant;
            chosen.blendRow = avx2::spanBlendRow;
            chosen.addSaturate = avx2::spanAddSaturate;
            chosen.subSaturate = avx2::spanSubSaturate;
            chosen.fillDword = avx2::spanFillDword;
            chosen.alphamapConstant = avx2::spanAlphamapConstant;
            chosen.alphamapRow = avx2::spanAlphamapRow;
            chosen.alphachannel = avx2::spanAlphachannel;
            chosen.fog = avx2::spanFog;
        }
        // Has to follow the AVX2 block, since both assign these five entries and the last
        // assignment counts. The constant and row blends and the saturating operations keep
        // whatever was chosen above.
        if (cpu.avx512) {
            chosen.fillDword = avx512::spanFillDword;
            chosen.alphamapConstant = avx512::spanAlphamapConstant;
            chosen.alphamapRow = avx512::spanAlphamapRow;
            chosen.alphachannel = avx512::spanAlphachannel;
            chosen.fog = avx512::spanFog;
        }
        if (cpu.avx512vbmi)
            chosen.expandPalette = avx512::spanExpandPalette;
        return chosen;
    }();
    return v;
}
}  // namespace

void spanBlendConstant(std::uint32_t* dst, std::uint32_t colour, int count, int mode) {
    variants().blendConstant(dst, colour, count, validRenderMode(mode));
}
void spanBlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int mode) {
    variants().blendRow(dst, src, count, validRenderMode(mode));
}
void spanAlphamapConstant(std::uint32_t* dst, std::uint32_t colour, int count,
                          const std::uint8_t* map) {
    variants().alphamapConstant(dst, colour, count, map);
}
void spanAlphamapRow(std::uint32_t* dst, const std::uint32_t* src, int count,
                     const std::uint8_t* map) {
    variants().alphamapRow(dst, src, count, map);
}
void spanAlphachannel(std::uint32_t* dst, const std::uint32_t* src, int count) {
    variants().alphachannel(dst, src, count);
}
void spanFog(std::uint32_t* dst, const std::uint32_t* depth, std::uint32_t colour, int count) {
    variants().fog(dst, depth, colour, count);
}
void spanFillDword(std::uint32_t* dst, std::uint32_t value, int count) {
    variants().fillDword(dst, value, count);
}
// The byte copy has no entry in the table and goes straight to the SSE2 version on every
// processor.
void spanCopyBytes(void* dst, const void* src, int byteCount) {
    sse2::spanCopyBytes(dst, src, byteCount);
}
void spanAddSaturate(void* dst, const void* src, int byteCount) {
    variants().addSaturate(dst, src, byteCount);
}
void spanSubSaturate(void* dst, const void* src, int byteCount) {
    variants().subSaturate(dst, src, byteCount);
}
void spanExpandPalette(std::uint32_t* dst, const std::uint8_t* src, const Palette& palette,
                       int count) {
    variants().expandPalette(dst, src, palette, count);
}

void spanFill(std::uint32_t* dst, std::uint32_t colour, int count, int mode) {
    // Testing the raw mode is enough, because validRenderMode never turns another value into 32. A
    // mode such as 40 takes the other branch, becomes 0 there and leaves dst unchanged.
    if (mode == kModeNormal) {
        variants().fillDword(dst, colour, count);
    } else {
        variants().blendConstant(dst, colour, count, validRenderMode(mode));
    }
}

void spanCopy(std::uint32_t* dst, const std::uint32_t* src, int count, int mode) {
    // Leaves before count * 4 is formed, so the byte functions get a positive size. That product
    // is an int, so count must not exceed 536870911.
    if (count <= 0)
        return;
    switch (validRenderMode(mode)) {
        case kModeNormal:
            sse2::spanCopyBytes(dst, src, count * 4);
            break;
        case kModeAdd:
        // Both add modes use the full 8-bit saturating add here, so their results differ from
        // spanBlendRow with the same mode. Bytes 1 + 1 give 2 here, but mode 33 there clears bit 0
        // first and gives 0, and mode 35 there lets carries run into the next channel.
        case kModeAddNoSat:
            variants().addSaturate(dst, src, count * 4);
            break;
        case kModeSub:
            variants().subSaturate(dst, src, count * 4);
            break;
        default:
            variants().blendRow(dst, src, count, validRenderMode(mode));
            break;
    }
}

}  // namespace halvane
