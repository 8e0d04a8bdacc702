/*
 * Places a rectangular picture on a 32-bit layer, clips it and hands each visible row to a row
 * kernel or span operation. Each draw routine first cuts the caller's window to the target, then
 * calls clip, which fills the draw size, target start, 16.16 source start and steps that the row
 * walkers read from the sprite. Steps of exactly one source pixel take the contiguous row path;
 * otherwise the source is sampled column by column, except in the palette kind, which draws
 * nothing when scaled. Since clip overwrites these fields, they describe just the latest clip
 * call.
 */
#include "pixels/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/RenderMode.h"
#include "pixels/SpanOps.h"
#include "pixels/SpriteKernels.h"

namespace halvane {

namespace {

// Positions further out than this are off every layer; clamping them keeps
// the clip arithmetic inside 32 bits.
constexpr double kFarAway = 1 << 29;

std::int32_t ceilClamped(double v) {
    // The negated test is also true for NaN, for which every comparison is false. The result,
    // -536870912, is far enough left or above that clipAxis rejects it for any window starting at
    // 0 or more.
    if (!(v > -kFarAway)) {
        return static_cast<std::int32_t>(-kFarAway);  // also NaN
    }
    if (v > kFarAway) {
        return static_cast<std::int32_t>(kFarAway);
    }
    // Within the limits the rounded value fits 32 bits, so the cast is defined.
    return static_cast<std::int32_t>(std::ceil(v));
}

// trunc(size * scale), limited to kFarAway; 0 or less rejects the sprite.
std::int64_t drawnSize(std::int32_t size, float scale) {
    const float drawn = static_cast<float>(size) * scale;
    // Written as a negation so that a NaN scale is rejected along with zero and negative ones. A
    // positive size below one pixel, such as 3 * 0.1, passes here but truncates to 0 below, and
    // clip rejects that.
    if (!(drawn > 0.0f)) {
        return 0;
    }
    // The limit is tested before the cast, because converting an infinite or huge float to an
    // integer is undefined.
    return drawn > kFarAway ? static_cast<std::int64_t>(kFarAway)
                            : static_cast<std::int64_t>(drawn);
}

// trunc(65536 / scale), or -1 when it does not fit a 16.16 step.
std::int64_t stepFor(float scale) {
    const double step = 65536.0 / scale;
    // Rejects negative and NaN scales, and scales so small that the step would not fit a signed
    // 32-bit field. Scale 2 gives 32768, half a source pixel per target pixel; scale 0.5 gives
    // 131072, two source pixels.
    if (!(step >= 0.0) || step > 2147483647.0) {
        return -1;
    }
    return static_cast<std::int64_t>(step);
}

// One axis of the clip: visible length, first target pixel, first source
// position (16.16). False when the axis rejects the sprite.
bool clipAxis(std::int64_t pos, std::int64_t drawn, std::int64_t step, std::int64_t lo,
              std::int64_t hi, std::int32_t& length, std::int32_t& first, std::int32_t& src0) {
    // Passing this test means pos + drawn > lo, so at least one pixel is left after the cut at lo.
    // It also keeps lo - pos below drawn, at most 2^29, so the product with step below stays
    // inside 64 bits.
    if (pos >= hi || pos <= lo - drawn) {
        return false;
    }
    std::int64_t len = drawn;
    std::int64_t start = pos;
    std::int64_t src = 0;
    // Cuts the part before lo and moves the source start by the same number of target pixels. With
    // pos -3, drawn 20, step 32768 and lo 0, len becomes 17 and src 98304, which is source
    // position 1.5.
    if (pos < lo) {
        len = pos - lo + drawn;
        src = (lo - pos) * step;
        start = lo;
    }
    // hi is the last pixel that may be drawn, hence the + 1. Continuing the example with hi 9, the
    // sprite would end at 17, so len changes by 9 + 3 - 20 + 1 = -7 and 10 pixels remain, 0 to 9.
    if (pos + drawn > hi) {
        len += hi - pos - drawn + 1;
    }
    // A window whose hi lies below lo ends here, since both cuts together leave hi - lo + 1
    // pixels. The second test keeps the narrowing of src to 32 bits exact.
    if (len <= 0 || src > 0x7FFFFFFF) {
        return false;
    }
    length = static_cast<std::int32_t>(len);
    first = static_cast<std::int32_t>(start);
    src0 = static_cast<std::int32_t>(src);
    return true;
}

// The caller's window, kept inside the target so no draw leaves the layer.
ClipWindow insideTarget(const ClipWindow& window, const Layer32bpp& target) {
    // Both maxima are inclusive, so the largest allowed value is the layer size minus 1. The
    // kernels do no bounds checks of their own and depend on this cut.
    ClipWindow inside = window;
    inside.xMin = std::max(window.xMin, 0);
    inside.yMin = std::max(window.yMin, 0);
    inside.xMax = std::min(window.xMax, target.width - 1);
    inside.yMax = std::min(window.yMax, target.height - 1);
    return inside;
}

// Tests the steps, not the scales, so it is valid only after clip. A scale just under 1, such as
// 0.99999, also truncates to a step of 65536 and counts as unscaled, with the slightly smaller
// draw size.
bool unscaled(const Sprite& s) {
    return s.stepX == Sprite::kOne16 && s.stepY == Sprite::kOne16;
}

// First source pixel of an unscaled draw.
std::int32_t firstRow(const Sprite& s) {
    // Rounds a 16.16 position up to a whole pixel. For unscaled draws the start is already a
    // multiple of 65536: three hidden rows give 196608, and (196608 + 65535) >> 16 is 3. After a
    // successful clip the start is at most 32766 * 65536, so the addition cannot overflow.
    return (s.srcY0 + 0xFFFF) >> 16;
}
std::int32_t firstColumn(const Sprite& s) {
    return (s.srcX0 + 0xFFFF) >> 16;
}

// Walks the visible part: calls row(dst, srcRow, srcColumn16) per target row,
// srcColumn16 being the 16.16 source column of the row's first pixel.
template <typename Pixel, typename RowFn>
void forEachRow(const Sprite& s, Layer32bpp& target, RowFn row) {
    const auto* picture = static_cast<const Pixel*>(s.pixels);
    std::uint32_t* dst =
        target.pixels32() + static_cast<std::ptrdiff_t>(s.dstY) * target.width + s.dstX;
    // The unscaled path builds the first column into src and passes 0 as the column, so row
    // functions for this case can ignore the third argument.
    if (unscaled(s)) {
        const Pixel* src =
            picture + static_cast<std::ptrdiff_t>(firstRow(s)) * s.width + firstColumn(s);
        for (int j = 0; j < s.drawH; ++j) {
            row(dst, src, 0u);
            dst += target.width;
            src += s.width;
        }
        return;
    }
    // Unsigned, because the step added after the last row may carry the position past 2147483647,
    // which would be undefined in a signed type. That position is not read.
    std::uint32_t srcY = static_cast<std::uint32_t>(s.srcY0);
    for (int j = 0; j < s.drawH; ++j) {
        const Pixel* srcRow = picture + static_cast<std::ptrdiff_t>(srcY >> 16) * s.width;
        row(dst, srcRow, static_cast<std::uint32_t>(s.srcX0));
        dst += target.width;
        srcY += static_cast<std::uint32_t>(s.stepY);
    }
}

// Scaled alpha kinds: alphaRowOf(rowStart, srcRow) gives the function that
// reads the alpha of source column `column` of that row.
template <typename AlphaRow>
void drawWithAlpha(Sprite& s, Layer32bpp& target, AlphaRow alphaRowOf) {
    // The table has an entry for every 8-bit alpha value, so alphaRow's result needs no range
    // check as long as it comes from a byte.
    const auto& ops = spritekernel::alphaOps();
    const auto* picture = static_cast<const std::uint32_t*>(s.pixels);
    std::uint32_t* dst =
        target.pixels32() + static_cast<std::ptrdiff_t>(s.dstY) * target.width + s.dstX;
    std::uint32_t srcY = static_cast<std::uint32_t>(s.srcY0);
    const auto stepY = static_cast<std::uint32_t>(s.stepY);
    const auto srcX0 = static_cast<std::uint32_t>(s.srcX0);
    const auto stepX = static_cast<std::uint32_t>(s.stepX);
    for (int j = 0; j < s.drawH; ++j) {
        const std::ptrdiff_t rowStart = static_cast<std::ptrdiff_t>(srcY >> 16) * s.width;
        const std::uint32_t* srcRow = picture + rowStart;
        // Called once per row, so the inner loop only adds the column to a row pointer already
        // worked out. rowStart serves data laid out like the picture but stored elsewhere, such as
        // the alpha map; srcRow serves alpha held in the pixels themselves.
        const auto alphaRow = alphaRowOf(rowStart, srcRow);
        std::uint32_t srcX = srcX0;
        for (int i = 0; i < s.drawW; ++i) {
            // The column is kept in a variable before the step, since both the alpha and the
            // colour are read from it.
            const std::uint32_t column = srcX >> 16;
            srcX += stepX;
            const unsigned a = alphaRow(column);
            if (a != 0) {
                dst[i] = ops[a](srcRow[column], dst[i]);
            }
        }
        dst += target.width;
        srcY += stepY;
    }
}

}  // namespace

// The sprite keeps a bare pointer and owns nothing, so the pixels must outlive it, and its copies
// share the same picture.
Sprite::Sprite(const Layer32bpp& picture)
    : width(picture.width), height(picture.height), pixels(picture.pixels) {}

Sprite::Sprite(const Layer8bpp& picture)
    : width(picture.width), height(picture.height), pixels(picture.pixels) {}

Sprite::Sprite(const std::uint32_t* p, int w, int h) : width(w), height(h), pixels(p) {}

// The pixel pointer is stored untyped and nothing records that it holds bytes. Such a sprite
// belongs with drawBitmap; the other draw routines read four bytes per pixel.
Sprite::Sprite(const std::uint8_t* indices, int w, int h) : width(w), height(h), pixels(indices) {}

void Sprite::setPosition(float u, float v, const Layer& target) {
    // u = 0 is the centre and u = -1 is coordinate 0. With centreX 160, width 40, scale 1 and u
    // 0.5, x is 240 - 20 = 220. Changing the scale afterwards does not move x, so set the scale
    // first.
    x = ceilClamped((u + 1.0) * target.centreX - width * scaleX * 0.5);
    y = ceilClamped((v + 1.0) * target.centreY - height * scaleY * 0.5);
}

bool Sprite::clip(const ClipWindow& window) {
    // The side limit also guarantees that width * 65536 stays below 2^31, on which the 32-bit
    // source positions rely.
    if (pixels == nullptr || width <= 0 || height <= 0 || width > kMaxPictureSide ||
        height > kMaxPictureSide) {
        return false;
    }
    const std::int64_t w = drawnSize(width, scaleX);
    const std::int64_t h = drawnSize(height, scaleY);
    if (w <= 0 || h <= 0) {
        return false;
    }
    const std::int64_t sx = stepFor(scaleX);
    const std::int64_t sy = stepFor(scaleY);
    if (sx < 0 || sy < 0) {
        return false;
    }
    // Stored before the axes are clipped, so a false return can leave new steps beside old or
    // half-updated draw fields. Use the fields only after a true result.
    stepX = static_cast<std::int32_t>(sx);
    stepY = static_cast<std::int32_t>(sy);
    if (!clipAxis(x, w, sx, window.xMin, window.xMax, drawW, dstX, srcX0) ||
        !clipAxis(y, h, sy, window.yMin, window.yMax, drawH, dstY, srcY0)) {
        return false;
    }
    // Rounding of the scale can make the last step land one source pixel past
    // the picture; drop such a trailing column or row instead of reading it.
    while (drawW > 0 && ((srcX0 + static_cast<std::int64_t>(drawW - 1) * sx) >> 16) >= width) {
        // The test multiplies in 64 bits because drawW and the step together can exceed 32 bits
        // before trimming.
        --drawW;
    }
    while (drawH > 0 && ((srcY0 + static_cast<std::int64_t>(drawH - 1) * sy) >> 16) >= height) {
        --drawH;
    }
    // From here the last sampled column and row lie inside the picture, so every 16.16 position
    // that is read is below 32767 * 65536 and fits 32 bits.
    return drawW > 0 && drawH > 0;
}

void Sprite::draw(Layer32bpp& target, const ClipWindow& window) {
    const ClipWindow bounded = insideTarget(window, target);
    // The result indexes the kernel tables directly, so it has to be a mode in their range.
    const int m = validRenderMode(mode);
    if (m == kModeOff || !clip(bounded)) {
        return;
    }
    const int n = drawW;
    // This has to follow clip, which sets the steps for the current scale.
    if (unscaled(*this)) {
        if (keyFlag == 0) {
            const spritekernel::Row row = spritekernel::keyedRows()[m];
            forEachRow<std::uint32_t>(
                *this, target,
                [&](std::uint32_t* d, const std::uint32_t* s, std::uint32_t) { row(d, s, n); });
        } else if (m == kModeNormal) {
            // A plain copy needs no per-pixel operation, so the row is moved as n * 4 bytes.
            forEachRow<std::uint32_t>(*this, target,
                                      [&](std::uint32_t* d, const std::uint32_t* s, std::uint32_t) {
                                          spanCopyBytes(d, s, n * 4);
                                      });
        } else {
            forEachRow<std::uint32_t>(*this, target,
                                      [&](std::uint32_t* d, const std::uint32_t* s, std::uint32_t) {
                                          spanBlendRow(d, s, n, m);
                                      });
        }
        return;
    }
    // The table entry is picked once here, so no row or pixel has to test the mode or keyFlag
    // again.
    const spritekernel::ScaledRow row =
        keyFlag == 0 ? spritekernel::keyedScaledRows()[m] : spritekernel::opaqueScaledRows()[m];
    const auto step = static_cast<std::uint32_t>(stepX);
    forEachRow<std::uint32_t>(*this, target,
                              [&](std::uint32_t* d, const std::uint32_t* s, std::uint32_t srcX) {
                                  row(d, s, n, srcX, step);
                              });
}

void Sprite::drawAlphamap(Layer32bpp& target, const ClipWindow& window) {
    const ClipWindow bounded = insideTarget(window, target);
    if (alphamap == nullptr || !clip(bounded)) {
        return;
    }
    const std::uint8_t* map = alphamap;
    if (unscaled(*this)) {
        // The map shares the picture's layout, one byte per pixel and width bytes per row, so it
        // starts at the same first row and column.
        const std::uint8_t* mapRow =
            map + static_cast<std::ptrdiff_t>(firstRow(*this)) * width + firstColumn(*this);
        const int n = drawW;
        forEachRow<std::uint32_t>(*this, target,
                                  [&](std::uint32_t* d, const std::uint32_t* s, std::uint32_t) {
                                      spritekernel::alphaMapRow(d, s, mapRow, n);
                                      // Keeps the map in step with the picture; it relies on
                                      // forEachRow calling this exactly once per row, from top to
                                      // bottom.
                                      mapRow += width;
                                  });
        return;
    }
    drawWithAlpha(*this, target, [map](std::ptrdiff_t rowStart, const std::uint32_t*) {
        const std::uint8_t* mapRow = map + rowStart;
        return [mapRow](std::uint32_t column) -> unsigned { return mapRow[column]; };
    });
}

void Sprite::drawAlphachannel(Layer32bpp& target, const ClipWindow& window) {
    const ClipWindow bounded = insideTarget(window, target);
    if (!clip(bounded)) {
        return;
    }
    if (unscaled(*this)) {
        const int n = drawW;
        forEachRow<std::uint32_t>(*this, target,
                                  [&](std::uint32_t* d, const std::uint32_t* s, std::uint32_t) {
                                      spritekernel::alphaChannelRow(d, s, n);
                                  });
        return;
    }
    drawWithAlpha(*this, target, [](std::ptrdiff_t, const std::uint32_t* srcRow) {
        // The shift leaves the top byte, so the value is always 0 to 255.
        return [srcRow](std::uint32_t column) -> unsigned { return srcRow[column] >> 24; };
    });
}

void Sprite::drawBitmap(Layer32bpp& target, const ClipWindow& window) {
    const ClipWindow bounded = insideTarget(window, target);
    // The order of the tests matters: unscaled reads the steps that clip has just set, and testing
    // it first would judge an earlier scale.
    if (palette == nullptr || !clip(bounded) || !unscaled(*this)) {
        return;
    }
    const Palette& pal = *palette;
    const int n = drawW;
    if (keyFlag == 0) {
        forEachRow<std::uint8_t>(*this, target,
                                 [&](std::uint32_t* d, const std::uint8_t* s, std::uint32_t) {
                                     spanExpandPalette(d, s, pal, n);
                                 });
        return;
    }
    forEachRow<std::uint8_t>(*this, target,
                             [&](std::uint32_t* d, const std::uint8_t* s, std::uint32_t) {
                                 for (int i = 0; i < n; ++i) {
                                     // The index is tested, not the colour, so another index whose
                                     // palette entry is 0 is still written.
                                     if (s[i] != 0) {
                                         d[i] = pal[s[i]];
                                     }
                                 }
                             });
}

}  // namespace halvane
