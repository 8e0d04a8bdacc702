#pragma once

// The pixel writers of the textured and shaded span drawers (private to
// them). A writer draws n pixels from 16.16 coordinates c[k] that step by
// s[k] per pixel; the arithmetic wraps at 32 bits, so the integer parts of
// 256 x 256 coordinates repeat the texture.

#include <algorithm>
#include <cstdint>

#include "engine3d/RasterRecord.h"

namespace halvane::texel {

// Texel (row v, column u) of a 256 x 256 texture, both modulo 256:
// row * 256 + column.
inline std::uint32_t index256(std::uint32_t u, std::uint32_t v) {
    return ((v >> 8) & 0xFF00u) | ((u >> 16) & 0xFFu);
}

// --- texture32bpp: 256 x 256 32-bit texture ---------------------------------

struct Fetch256 {
    const std::uint32_t* tex;
    explicit Fetch256(const RasterRecord& r) : tex(static_cast<const std::uint32_t*>(r.texture)) {}
    std::uint32_t operator()(std::uint32_t u, std::uint32_t v) const { return tex[index256(u, v)]; }
};

// textureAnysize32bpp: W x H texture, no wrap; coordinates outside it are
// clamped to its border, so a stray coordinate never reads past the texture.
struct FetchClamped {
    const std::uint32_t* tex;
    std::int32_t w;
    std::int32_t h;
    explicit FetchClamped(const RasterRecord& r)
        : tex(static_cast<const std::uint32_t*>(r.texture)),
          w(r.textureWidth),
          h(r.textureHeight) {}
    std::uint32_t operator()(std::uint32_t u, std::uint32_t v) const {
        const std::int32_t col = std::clamp(static_cast<std::int32_t>(u) >> 16, 0, w - 1);
        const std::int32_t row = std::clamp(static_cast<std::int32_t>(v) >> 16, 0, h - 1);
        return tex[row * w + col];
    }
};

// How a texel meets the destination pixel d.
struct Copy {
    static constexpr bool kKeyed = false;
    explicit Copy(const RasterRecord&) {}
    std::uint32_t operator()(std::uint32_t t, std::uint32_t) const { return t; }
};
// ((t AND 0xFEFEFF) + (d AND 0xFEFEFF)) >> 1: blue keeps its low bit, whose
// carry lands in green's cleared bit 0 and shifts back into blue.
struct Half {
    static constexpr bool kKeyed = false;
    explicit Half(const RasterRecord&) {}
    std::uint32_t operator()(std::uint32_t t, std::uint32_t d) const {
        return ((t & 0xFEFEFFu) + (d & 0xFEFEFFu)) >> 1;
    }
};
// Saturating add on 0xAARRGGBB with blue unmasked: a channel's overflow shows
// in bit 0 of the channel above (bits 8, 16, 24) and sets bits 1-7 of the
// channel that overflowed.
struct AddSaturate {
    static constexpr bool kKeyed = false;
    explicit AddSaturate(const RasterRecord&) {}
    std::uint32_t operator()(std::uint32_t t, std::uint32_t d) const {
        const std::uint32_t sum = (t & 0xFEFEFEFFu) + (d & 0xFEFEFEFFu);
        const std::uint32_t carries = sum & 0x01010100u;
        return sum | (carries - (carries >> 7));
    }
};
struct AddWrap {
    static constexpr bool kKeyed = false;
    explicit AddWrap(const RasterRecord&) {}
    std::uint32_t operator()(std::uint32_t t, std::uint32_t d) const { return d + t; }
};
// The render mode's pixel operation.
struct Operation {
    static constexpr bool kKeyed = false;
    PixelOp op;
    explicit Operation(const RasterRecord& r) : op(r.op) {}
    std::uint32_t operator()(std::uint32_t t, std::uint32_t d) const { return op(t, d); }
};
// The sprite variants: a texel of 0 (all 32 bits) leaves d unchanged.
template <typename Blend>
struct Keyed : Blend {
    static constexpr bool kKeyed = true;
    using Blend::Blend;
};

template <typename Fetch, typename Blend>
struct Texture32Writer {
    static constexpr int kCoordinates = 2;
    using Pixel = std::uint32_t;
    static void write(Pixel* dst, int n, const std::uint32_t* c, const std::int32_t* s,
                      const RasterRecord& r) {
        const Fetch fetch(r);
        const Blend blend(r);
        std::uint32_t u = c[0];
        std::uint32_t v = c[1];
        const std::uint32_t du = static_cast<std::uint32_t>(s[0]);
        const std::uint32_t dv = static_cast<std::uint32_t>(s[1]);
        for (int i = 0; i < n; ++i, u += du, v += dv) {
            const std::uint32_t t = fetch(u, v);
            if constexpr (Blend::kKeyed) {
                if (t == 0) {
                    continue;
                }
            }
            dst[i] = blend(t, dst[i]);
        }
    }
};

// --- texture8bpp: 256 x 256 8-bit texture onto an 8-bit target ---------------

struct Texture8Writer {
    static constexpr int kCoordinates = 2;
    using Pixel = std::uint8_t;
    static void write(Pixel* dst, int n, const std::uint32_t* c, const std::int32_t* s,
                      const RasterRecord& r) {
        const auto* tex = static_cast<const std::uint8_t*>(r.texture);
        std::uint32_t u = c[0];
        std::uint32_t v = c[1];
        const std::uint32_t du = static_cast<std::uint32_t>(s[0]);
        const std::uint32_t dv = static_cast<std::uint32_t>(s[1]);
        for (int i = 0; i < n; ++i, u += du, v += dv) {
            dst[i] = tex[index256(u, v)];
        }
    }
};

// --- dualTexture8bpp: lut[lightmap texel * 256 + texture texel] ---------------

// c[0], c[1]: u, v of the 8-bit texture; c[2], c[3]: secondV and secondU,
// the column and row of the light map.
struct DualTextureWriter {
    static constexpr int kCoordinates = 4;
    using Pixel = std::uint32_t;
    static void write(Pixel* dst, int n, const std::uint32_t* c, const std::int32_t* s,
                      const RasterRecord& r) {
        const auto* tex = static_cast<const std::uint8_t*>(r.texture);
        const std::uint8_t* light = r.lightmap;
        const std::uint32_t* lut = r.lut;
        std::uint32_t u = c[0], v = c[1], sv = c[2], su = c[3];
        const auto du = static_cast<std::uint32_t>(s[0]), dv = static_cast<std::uint32_t>(s[1]);
        const auto dsv = static_cast<std::uint32_t>(s[2]), dsu = static_cast<std::uint32_t>(s[3]);
        for (int i = 0; i < n; ++i, u += du, v += dv, sv += dsv, su += dsu) {
            const std::uint32_t a = tex[index256(u, v)];
            const std::uint32_t b = light[index256(sv, su)];
            dst[i] = lut[(b << 8) | a];
        }
    }
};

// --- the shaded types: values stepped linearly ---------------------------------

// The 8-bit shade: the low byte of the shade's integer part.
struct ShadeWriter {
    static constexpr int kCoordinates = 1;
    using Pixel = std::uint8_t;
    static void write(Pixel* dst, int n, const std::uint32_t* c, const std::int32_t* s,
                      const RasterRecord&) {
        std::uint32_t shade = c[0];
        const auto ds = static_cast<std::uint32_t>(s[0]);
        for (int i = 0; i < n; ++i, shade += ds) {
            dst[i] = static_cast<std::uint8_t>(shade >> 16);
        }
    }
};

// gouraud32bpp: (c0 integer part << 16) + (c1 AND 0xFF) << 8 + (c2 AND 0xFF),
// red from u, green from v, blue from secondU; c0 runs on into the alpha byte.
template <typename Blend>
struct GouraudWriter {
    static constexpr int kCoordinates = 3;
    using Pixel = std::uint32_t;
    static void write(Pixel* dst, int n, const std::uint32_t* c, const std::int32_t* s,
                      const RasterRecord& r) {
        const Blend blend(r);
        std::uint32_t c0 = c[0], c1 = c[1], c2 = c[2];
        const auto d0 = static_cast<std::uint32_t>(s[0]), d1 = static_cast<std::uint32_t>(s[1]),
                   d2 = static_cast<std::uint32_t>(s[2]);
        for (int i = 0; i < n; ++i, c0 += d0, c1 += d1, c2 += d2) {
            const std::uint32_t px =
                (c0 & 0xFFFF0000u) + ((c1 >> 8) & 0xFF00u) + ((c2 >> 16) & 0xFFu);
            dst[i] = blend(px, dst[i]);
        }
    }
};

}  // namespace halvane::texel
