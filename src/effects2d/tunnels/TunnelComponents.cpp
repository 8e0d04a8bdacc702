#include "effects2d/tunnels/TunnelComponents.h"

#include <cmath>
#include <string>

#include "effects2d/EffectCheck.h"
#include "effects2d/TextureCheck.h"
#include "effects2d/tunnels/TunnelOffsets.h"
#include "io/TextParser.h"
#include "resources/Parameters.h"

namespace halvane {

namespace {

// Largest target side of the effects that build their tables (a double-size
// 32-bit table of a 4096 x 4096 target is 256 MB).
constexpr int kMaxGeneratedSide = 4096;
// Largest target side of the effects that read a table from the script.
constexpr int kMaxSide = 32767;

std::size_t texelsOf(const Layer& layer) {
    return static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
}

// Radial offsets with the parameters every generated tunnel uses.
void fillRadialTable(Layer32bpp& table) {
    buildTunnelOffsets(table.pixels32(), table.width, table.height, table.width >> 1,
                       table.height >> 1, 1.0f, 4096.0f, 4.0f);
}

}  // namespace

Tunnel32bpp::Tunnel32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    map = aquireLayer32bpp(parser);
    offsets = aquireLayer32bpp(parser);
    speedRotation = aquireKeytrackVector2(parser);
    requireTarget(kClassName, "target32bpp", *target, kMaxSide);
    requireTexels(kClassName, "map32bpp", *map, kTexelsPerBlock);
    requireSameSize(kClassName, "offset32bpp", *offsets, "target32bpp", *target);
    mapMask = mapEntryMask(texelsOf(*map));
}

void Tunnel32bpp::run(float t) {
    const std::uint32_t uvAdd = uvAddFor(speedRotation->evaluate(t), t);
    tunnelFetch32(target->pixels32(), map->pixels32(), offsets->pixels32(), uvAdd,
                  target->pixelCount(), mapMask);
}

Tunnel8bpp::Tunnel8bpp(TextParser& parser) {
    target = aquireLayer8bpp(parser);
    map = aquireLayer8bpp(parser);
    offsets = aquireLayer32bpp(parser);
    speedRotation = aquireKeytrackVector2(parser);
    requireTarget(kClassName, "target8bpp", *target, kMaxSide);
    requireTexels(kClassName, "map8bpp", *map, kTexelsPerBlock);
    requireSameSize(kClassName, "offset32bpp", *offsets, "target8bpp", *target);
    mapMask = mapEntryMask(texelsOf(*map));
}

void Tunnel8bpp::run(float t) {
    const std::uint32_t uvAdd = uvAddFor(speedRotation->evaluate(t), t);
    tunnelFetch8(target->pixels8(), map->pixels8(), offsets->pixels32(), uvAdd,
                 target->pixelCount(), mapMask);
}

TunnelLighted32bpp::TunnelLighted32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    map = aquireLayer8bpp(parser);
    lightmap = aquireLayer8bpp(parser);
    lut = aquireLayer32bpp(parser);
    offsets = aquireLayer32bpp(parser);
    speedRotation = aquireKeytrackVector2(parser);
    requireTarget(kClassName, "target32bpp", *target, kMaxSide);
    requireTexels(kClassName, "map8bpp", *map, kTexelsPerBlock);
    requireSameSize(kClassName, "lightmap8bpp", *lightmap, "target32bpp", *target);
    requireTexels(kClassName, "lut32bpp", *lut, 65536);
    requireSameSize(kClassName, "offset32bpp", *offsets, "target32bpp", *target);
    mapMask = mapEntryMask(texelsOf(*map));
}

void TunnelLighted32bpp::run(float t) {
    const std::uint32_t uvAdd = uvAddFor(speedRotation->evaluate(t), t);
    tunnelFetchShaded(target->pixels32(), map->pixels8(), offsets->pixels32(), lightmap->pixels8(),
                      lut->pixels32(), uvAdd, target->pixelCount(), mapMask);
}

MultiTunnels32bpp::MultiTunnels32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    map = aquireLayer32bpp(parser);
    speedRotation = aquireKeytrackVector2(parser);
    numTunnels = parser.readInt();
    requireTarget(kClassName, "target32bpp", *target, kMaxGeneratedSide);
    requireTexels(kClassName, "map32bpp", *map, kTexelsPerBlock);
    if (numTunnels > kMaxTunnels) {
        failEffect(kClassName, "numTunnels is " + std::to_string(numTunnels) + ", at most " +
                                   std::to_string(kMaxTunnels));
    }
    mapMask = mapEntryMask(texelsOf(*map));
    table = std::make_unique<Layer32bpp>(2 * target->width, 2 * target->height);
    fillRadialTable(*table);
    window = std::make_unique<Layer32bpp>(target->width, target->height);
}

void MultiTunnels32bpp::run(float t) {
    const int w = target->width;
    const int h = target->height;
    const TunnelWindow path{2 * w,
                            12.0f,
                            12.0f,
                            static_cast<float>(target->centreX),
                            static_cast<float>(target->centreY),
                            8.0f};
    const std::uint32_t uvAdd = uvAddFor(speedRotation->evaluate(t), t);
    const float s = 0.1f * t;
    std::int32_t starts[kMaxTunnels];
    const int tunnels = numTunnels < 1 ? 1 : numTunnels;
    for (int i = 1; i <= tunnels; ++i) {
        starts[i - 1] = clampedWindowIndex(path, i, s, w, h);
    }
    // Row by row, so that each summed row is fetched while it is still in
    // the first-level cache; the result is that of whole-window passes. A
    // single tunnel is fetched straight from the table with the shift.
    const std::uint32_t* entries = table->pixels32();
    for (int y = 0; y < h; ++y) {
        std::uint32_t* out = target->pixels32() + static_cast<std::ptrdiff_t>(y) * w;
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * 2 * w;
        if (tunnels == 1) {
            tunnelFetch32(out, map->pixels32(), entries + starts[0] + row, uvAdd, w, mapMask);
            continue;
        }
        std::uint32_t* sum = window->pixels32() + static_cast<std::ptrdiff_t>(y) * w;
        copyOffsetsWindow(sum, entries + starts[0] + row, uvAdd, 2 * w, w, 1);
        for (int i = 1; i < tunnels; ++i) {
            addOffsetsWindow(sum, entries + starts[i] + row, 0, 2 * w, w, 1);
        }
        tunnelFetch32(out, map->pixels32(), sum, 0, w, mapMask);
    }
}

StylerTunnel32bpp::StylerTunnel32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    map = aquireLayer32bpp(parser);
    requireTarget(kClassName, "target32bpp", *target, kMaxGeneratedSide);
    requireTexels(kClassName, "map32bpp", *map, kTexelsPerBlock);
    table = std::make_unique<Layer32bpp>(target->width, target->height);
    fillRadialTable(*table);
}

void StylerTunnel32bpp::buildShift(float t) {
    terms[0] = {131072.0f, 0.0f};
    terms[1] = {65536.0f, 0.0f};
    terms[2] = {196608.0f, 0.0f};
    terms[3] = {65536.0f, 0.0f};
    amplitude = 20.0f * std::sin(t) + 35.0f;
    // Far-off or non-finite times start the depths at 0.
    const std::int32_t whole = std::fabs(t) < 1e9f ? static_cast<std::int32_t>(t) : 0;
    constexpr float kInverse2To32 = 1.0f / 4294967296.0f;
    for (int j = 255; j >= 0; --j) {
        const float n = static_cast<float>(whole + j);
        float sum = 0.0f;
        for (const SineTerm& term : terms) {
            sum += std::sin(term.frequency * n * kInverse2To32 + term.phase);
        }
        shift[j] = truncateClamped((sum * 128.0f + 128.0f) * amplitude * 0.00390625f);
    }
}

void StylerTunnel32bpp::run(float t) {
    buildShift(t);
    const std::uint32_t* entries = table->pixels32();
    const std::uint32_t* texels = map->pixels32();
    std::uint32_t* out = target->pixels32();
    const int count = target->pixelCount();
    for (int i = 0; i < count; ++i) {
        const std::uint32_t e = entries[i];
        out[i] = texels[(e + static_cast<std::uint32_t>(shift[(e >> 8) & 255u])) & 0xFFFFu];
    }
}

MorvenCouloir32bpp::MorvenCouloir32bpp(TextParser& parser) {
    target = aquireLayer32bpp(parser);
    map = aquireLayer8bpp(parser);
    lut = aquireLayer32bpp(parser);
    amplitude = aquireKeytrackFloat(parser);
    speed = aquireKeytrackFloat(parser);
    requireTarget(kClassName, "target32bpp", *target, kMaxGeneratedSide);
    requireTexels(kClassName, "map8bpp", *map, kTexelsPerBlock);
    requireTexels(kClassName, "lut32bpp", *lut, 65536);
    mapMask = mapEntryMask(texelsOf(*map));
    const int w = target->width;
    const int h = target->height;
    table = std::make_unique<Layer32bpp>(2 * w, 2 * h);
    lightTable = std::make_unique<Layer8bpp>(2 * w, 2 * h);
    buildCorridorOffsets(table->pixels32(), 2 * w, 2 * h, w, h, 128.0f, 128.0f, 8192.0f, 4.0f);
    buildCorridorLight(lightTable->pixels8(), 2 * w, 2 * h, w, h, 8192.0f, 8.0f);
}

void MorvenCouloir32bpp::run(float t) {
    const int w = target->width;
    const int h = target->height;
    const float scale = amplitude->evaluate(t);
    const TunnelWindow path{2 * w,
                            scale,
                            scale,
                            static_cast<float>(target->centreX),
                            static_cast<float>(target->centreY),
                            1.0f};
    const std::uint32_t uvAdd = uvAddFor(TrackVector2{speed->evaluate(t), 0.0f}, t);
    const float s = 0.1f * t;
    const std::int32_t start = clampedWindowIndex(path, 1, s, w, h);
    // The window of the offset and light tables is read in place, row by
    // row: the same pixels as copying both windows out first, without the
    // two extra passes.
    for (int y = 0; y < h; ++y) {
        const std::ptrdiff_t at = start + static_cast<std::ptrdiff_t>(y) * 2 * w;
        tunnelFetchShaded(target->pixels32() + static_cast<std::ptrdiff_t>(y) * w, map->pixels8(),
                          table->pixels32() + at, lightTable->pixels8() + at, lut->pixels32(),
                          uvAdd, w, mapMask);
    }
}

}  // namespace halvane
